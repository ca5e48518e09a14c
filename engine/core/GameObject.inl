// Templates of the object model; they need GameObject, Component and Transform complete.
#pragma once

#include <algorithm>
#include <type_traits>

#include "engine/core/TypeRegistry.h"

namespace engine {

// The component as a T, or null. The answer depends only on the component's exact type, so it is found once
// per exact type and target (a dynamic cast) and kept in the type's entry; later lookups read one slot.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const TypeInfo& type = c->type();
        const uint32_t target = TypeInfo::CastTarget<T>();
        if (target < type.casts.size()) {
            const std::ptrdiff_t offset = type.casts[target];
            if (offset == TypeInfo::kNoCast) return nullptr;
            if (offset != TypeInfo::kUnknownCast) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
        } else {
            type.casts.resize(std::max<size_t>(target + 1, 2 * type.casts.size()), TypeInfo::kUnknownCast);
        }
        T* t = dynamic_cast<T*>(c);
        type.casts[target] = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : TypeInfo::kNoCast;
        return t;
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && c->alive()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = ComponentAs<T>(c.get()); t && c->alive()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children()) child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
