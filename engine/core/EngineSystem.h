#pragma once

namespace engine {

class Scene;

// The frame's slots, in the order the runtime calls their systems in every phase (the frame table at the
// top of Runtime.h says what each reads and writes). Systems of one slot run in registration order.
enum class FrameSlot {
    Input,       // InputSystem
    Script,      // ScriptRunner
    Net,         // HttpClient
    Physics,     // PhysicsSystem
    Scenes,      // SceneManager's requests
    Game,        // the game's own systems
    Services,    // the outside services' stand-ins
    Ui,          // UiSystem
    Navigation,  // NavigationSystem
    Tweens,      // TweenSystem
    Camera,      // CameraRig
    Audio,       // AudioSystem
    Render,      // RenderSystem
    InputEnd,    // InputSystem's end of the input frame
};

// The deltas of the frame that a phase runs in: game time (scaled, capped) and real time, in seconds.
struct FrameDelta {
    float game = 0.0f;
    float real = 0.0f;
};

// A part of the engine that runs at fixed points of every frame (input, physics, tweens, camera rig,
// audio, rendering), in the order of its slot.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual FrameSlot slot() const = 0;
    // Before anything else in the frame (input).
    virtual void OnFrameBegin() {}
    // After the components' FixedUpdate of one physics step of `dt` seconds of game time.
    virtual void OnFixedStep(float /*dt*/) {}
    // After the components' Update and the routines.
    virtual void OnUpdate(const FrameDelta& /*delta*/) {}
    // After the components' LateUpdate.
    virtual void OnLateUpdate(const FrameDelta& /*delta*/) {}
    virtual void OnRender() {}
    // A scene is about to be unloaded (its objects still exist).
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnPause(bool /*paused*/) {}
    // The run ends, or the runtime is reset: the system lets go of what it holds and stops until started
    // again (it stays registered).
    virtual void OnShutdown() {}
};

}  // namespace engine
