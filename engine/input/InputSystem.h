#pragma once

#include <cstddef>

#include "engine/core/EngineSystem.h"

namespace engine {

// Feeds the frame its input: at the frame's start it polls SDL's events (windowed) and hands the pointer
// steps to the gesture host; once the frame is over it forgets the frame's presses, so steps injected
// between frames count in the next one. A window close asks the application to quit; a scene unload lets
// the gesture host reset its gestures.
class InputSystem : public EngineSystem {
public:
    static InputSystem& Get();

    // Windowed: polls SDL and opens gamepads. Headless: injected input only. Registers with the runtime.
    void Start(bool headless);
    bool started() const { return started_; }

    FrameSlot slot() const override { return FrameSlot::Input; }
    void OnFrameBegin() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnShutdown() override;

    // The end of the frame, run by a second system in the frame's last slot.
    void EndFrame();
    static EngineSystem& FrameEnd();

private:
    void FeedGestures();

    bool started_ = false;
    bool pollSdl_ = false;
    size_t fed_ = 0;  // pointer steps of this frame already given to the gesture host
};

}  // namespace engine
