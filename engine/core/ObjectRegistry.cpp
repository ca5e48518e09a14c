/*
 * Creates game objects, keeps them in a dense array and moves destroyed ones to a graveyard that
 * is emptied separately. Each object stores its own array index, which lets Release find it
 * without a search, so the index must be kept right whenever an entry moves.
 */
#include "engine/core/ObjectRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

ObjectRegistry::ObjectRegistry() = default;

ObjectRegistry::~ObjectRegistry() = default;

GameObject& ObjectRegistry::Create(const std::string& name) {
    const LifecycleKey key;
    auto owned = std::make_unique<GameObject>(name, key);
    GameObject& go = *owned;
    auto transform = std::make_unique<Transform>();
    transform->Bind(go, TypeRegistry::Of<Transform>(), NextCreationOrder(), key);
    go.AttachTransform(std::move(transform), key);
    go.SetRegistrySlot(objects_.size(), key);
    objects_.push_back(std::move(owned));
    return go;
}

void ObjectRegistry::Release(GameObject& go) {
    const LifecycleKey key;
    go.Invalidate(key);
    const size_t slot = go.registrySlot();
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    // The last object fills the gap: releasing slot 1 of 4 moves the object from slot 3 to slot 1.
    // When the released object is itself last, its entry is already null and must not be
    // renumbered.
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->SetRegistrySlot(slot, key);
    }
    objects_.pop_back();
    graveyard_.push_back(std::move(owned));
}

void ObjectRegistry::Bury(std::unique_ptr<Object> object) {
    if (object) graveyard_.push_back(std::move(object));
}

void ObjectRegistry::EmptyGraveyard() { graveyard_.clear(); }

void ObjectRegistry::Clear() {
    const LifecycleKey key;
    for (auto& go : objects_) {
        // Everything is invalidated before anything is freed, so handles already read null while
        // destructors run.
        for (auto& c : go->components()) c->Invalidate(key);
        go->Invalidate(key);
    }
    objects_.clear();
    graveyard_.clear();
}

}  // namespace engine
