#include "engine/input/InputSystem.h"

#include <climits>
#include <span>

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEvents.h"

namespace engine {
namespace {

// The last system of every frame: closes the input frame after everything has read it.
class InputFrameEnd : public EngineSystem {
public:
    FrameSlot slot() const override { return FrameSlot::InputEnd; }
    void OnRender() override { InputSystem::Get().EndFrame(); }
};


const bool registered [[maybe_unused]] = Application::AddStartupHook(kStartupBeforeScene - 20, "input", [] {
    if (!InputSystem::Get().started()) InputSystem::Get().Start(Application::isHeadless());
});

}  // namespace

EngineSystem& InputSystem::FrameEnd() {
    static InputFrameEnd end;
    return end;
}

InputSystem& InputSystem::Get() {
    static InputSystem system;
    return system;
}

void InputSystem::Start(bool headless) {
    if (started_) return;
    started_ = true;
    pollSdl_ = !headless;
    fed_ = 0;
    if (pollSdl_) {
        Input::Main().OpenGamepads();
        // While the window is minimised no frame runs: events still arrive, and the restore ends the wait.
        Application::SetPausedWait([] {
            SdlEvents::WaitAndPoll(100);
            if (Input::Main().quitRequested()) Application::Quit();
        });
    }
}

void InputSystem::OnShutdown() {
    if (pollSdl_) {
        Input::Main().CloseGamepads();
        Application::SetPausedWait(nullptr);
    }
    started_ = false;
    pollSdl_ = false;
    Input::Main().Reset();
    fed_ = 0;
}

void InputSystem::FeedGestures() {
    const auto& events = Input::Main().pointerEvents();
    if (fed_ >= events.size()) return;
    const std::span<const PointerEvent> fresh(events.data() + fed_, events.size() - fed_);
    fed_ = events.size();
    GestureHost::Main().Process(fresh);
}

void InputSystem::OnFrameBegin() {
    if (!started_) return;
    if (pollSdl_) SdlEvents::Poll();
    FeedGestures();
    if (Input::Main().quitRequested()) Application::Quit();
}

void InputSystem::EndFrame() {
    if (!started_) return;
    FeedGestures();  // steps injected during the frame still reach the gestures
    Input::Main().NextFrame();
    fed_ = 0;
}

void InputSystem::OnSceneUnloading(Scene&) {
    if (started_) GestureHost::Main().OnSceneUnloaded();
}

}  // namespace engine
