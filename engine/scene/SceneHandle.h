#pragma once

#include <string>

#include "engine/core/Scene.h"

namespace engine {

// A scene by value: it stays safe to hold after the scene is unloaded, when it reads as invalid (its
// name and build index stay readable).
class SceneHandle {
public:
    SceneHandle() = default;
    explicit SceneHandle(const Scene* scene);

    // The loaded scene, or null.
    Scene* Get() const;
    bool IsValid() const { return Get() != nullptr; }
    bool isLoaded() const { return IsValid(); }
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    int handle() const { return handle_; }
    int rootCount() const;

    bool operator==(const SceneHandle& other) const { return handle_ == other.handle_; }

private:
    int handle_ = -1;
    int buildIndex_ = -1;
    std::string name_;
};

}  // namespace engine
