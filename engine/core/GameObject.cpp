/*
 * Keeps a game object's components in an owning list, while creation, activation and the adding of
 * components go through Runtime. The methods that attach or detach a component need a
 * LifecycleKey, and each change they make to the list draws a new version number, which tells
 * holders of earlier lookups to search again.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    return Runtime::Get().CreateGameObject(name, parent);
}

// One counter serves all objects: if one object's change takes 7, the next change on another takes
// 8. Numbering starts at 1, so 0 is never handed out.
uint64_t GameObject::NewComponentsVersion() {
    static uint64_t last = 0;
    return ++last;
}

GameObject::GameObject(std::string name, LifecycleKey) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::AttachTransform(std::unique_ptr<Transform> transform, LifecycleKey) {
    // Taken before the move below, which leaves `transform` empty.
    transform_ = transform.get();
    // Room for the transform and two more from the start: the smallest block the allocator hands out holds
    // three, and most objects have no more components than that.
    components_.reserve(3);
    components_.push_back(std::move(transform));
    componentsVersion_ = NewComponentsVersion();
}

void GameObject::AttachComponent(std::unique_ptr<Component> component, LifecycleKey) {
    components_.push_back(std::move(component));
    componentsVersion_ = NewComponentsVersion();
}

std::unique_ptr<Component> GameObject::DetachComponent(const Component& component, LifecycleKey) {
    auto it = std::find_if(components_.begin(), components_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) return nullptr;
    // Moved out first, since erasing an entry that still owned the component would free it.
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    componentsVersion_ = NewComponentsVersion();
    return owned;
}

void GameObject::SetActive(bool active) { Runtime::Get().SetActive(*this, active); }

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Log::Error("AddComponent: type '" + type.name + "' cannot be created");
        return nullptr;
    }
    return &AddComponent(type, type.create());
}

Component& GameObject::AddComponent(const TypeInfo& type, std::unique_ptr<Component> component) {
    return Runtime::Get().AddComponent(*this, type, std::move(component));
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : components_) {
        if (!c->alive()) continue;
        // Climbs from the component's own type through its bases, so asking for a base finds a
        // derived component. Where several match, the one attached first is returned.
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t == &type) return c.get();
    }
    return nullptr;
}

}  // namespace engine
