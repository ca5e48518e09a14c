#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/SceneHandle.h"

namespace engine {

// A scene load or unload that completes on a later frame.
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.f : 0.f; }
    // Set when the operation failed: nothing was loaded or unloaded.
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // The scene loaded or unloaded.
    const SceneHandle& scene() const { return scene_; }

    // Raised once, when the operation completes (also when it fails).
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    void Complete(SceneHandle scene, std::string error) {
        scene_ = std::move(scene);
        error_ = std::move(error);
        done_ = true;
        completed.Invoke(*this);
    }

    bool done_ = false;
    std::string error_;
    SceneHandle scene_;
};

}  // namespace engine
