#pragma once

namespace engine {

class Scene;

// A part of the engine that runs at fixed points of every frame (input, physics, tweens, camera rig,
// audio, rendering). Systems run in ascending `order` within each phase.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual int order() const { return 0; }
    // Before anything else in the frame (input).
    virtual void OnFrameBegin() {}
    // After the components' FixedUpdate of one physics step.
    virtual void OnFixedStep(float /*dt*/) {}
    // After the components' Update and the routines.
    virtual void OnUpdate() {}
    // After the components' LateUpdate.
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    // A scene is about to be unloaded (its objects still exist).
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnPause(bool /*paused*/) {}
    // The run ends; the system lets go of what it holds.
    virtual void OnShutdown() {}
};

}  // namespace engine
