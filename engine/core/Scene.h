#pragma once

#include <string>
#include <vector>

#include "engine/core/LifecycleKey.h"
#include "engine/core/SiblingOrder.h"

namespace engine {

class GameObject;

// A loaded scene: its root objects in sibling order.
class Scene {
public:
    Scene(std::string name, int buildIndex, int handle) : name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }

    // The root's place among the roots (the root count when it is not one).
    int RootIndex(const GameObject& root) const { return SiblingIndex(roots_, const_cast<GameObject*>(&root)); }
    // Moves a root to `index` among the roots (clamped); nothing happens to an object that is not a root.
    void MoveRoot(GameObject& root, int index) { MoveSibling(roots_, &root, index); }

    // ---- the runtime's side
    void AddRoot(GameObject& root, LifecycleKey) { roots_.push_back(&root); }
    void RemoveRoot(GameObject& root, LifecycleKey) { std::erase(roots_, &root); }
    void MarkUnloaded(LifecycleKey) { loaded_ = false; }

private:
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
