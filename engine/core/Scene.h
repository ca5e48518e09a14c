#pragma once

#include <string>
#include <vector>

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

private:
    friend class Runtime;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = true;
    std::vector<GameObject*> roots_;
};

}  // namespace engine
