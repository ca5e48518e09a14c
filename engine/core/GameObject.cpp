#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject& GameObject::Create(const std::string& name, Transform* parent) {
    return Runtime::Get().CreateGameObject(name, parent);
}

GameObject::~GameObject() = default;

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
        for (const TypeInfo* t = &c->type(); t; t = t->base)
            if (t == &type) return c.get();
    }
    return nullptr;
}

}  // namespace engine
