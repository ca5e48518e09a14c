#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"

union SDL_Event;

namespace engine {

// Keyboard, pointer (the mouse as a touch) and gamepad state, fed by SDL events or injected by tests.
// "This frame" means since the last NextFrame, which the frame loop calls once a frame is over, so steps
// injected between frames count in the next one.
class Input {
public:
    enum class Button {
        A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
        DPadUp, DPadDown, DPadLeft, DPadRight,
        Count
    };
    enum class Stick { Left, Right };

    // The engine's input, fed by the event pump.
    static Input& Main();

    // Forgets this frame's presses, releases, text and pointer steps.
    void NextFrame();
    void HandleEvent(const SDL_Event& event);
    // Everything released and forgotten (scene tests start from here).
    void Reset();

    // Keyboard.
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }
    void InjectKey(Key key, bool down);
    void InjectText(std::string_view text) { text_.append(text); }

    // Pointer, in screen pixels with the origin at the bottom-left.
    glm::vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerDownThisFrame() const { return pointerDown_; }
    bool pointerUpThisFrame() const { return pointerUp_; }
    // Pointer steps of this frame, in order (what the gesture host consumes).
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    // Wheel steps this frame (positive: away from the user).
    float scrollDelta() const { return scroll_; }
    void InjectPointerDown(glm::vec2 position) { Pointer(PointerEvent::Phase::Down, position); }
    void InjectPointerMove(glm::vec2 position) { Pointer(PointerEvent::Phase::Move, position); }
    void InjectPointerUp(glm::vec2 position) { Pointer(PointerEvent::Phase::Up, position); }
    void InjectScroll(float steps) { scroll_ += steps; }

    // Gamepad (the first one connected). Sticks are -1..1 with y up, after a small dead zone.
    bool gamepadConnected() const { return gamepadConnected_; }
    glm::vec2 GetStick(Stick stick) const { return sticks_[static_cast<int>(stick)]; }
    // 0..1.
    float GetTrigger(bool right) const { return triggers_[right ? 1 : 0]; }
    bool GetButton(Button button) const;
    bool GetButtonDown(Button button) const;
    void InjectGamepadConnected(bool connected);
    void InjectStick(Stick stick, glm::vec2 value) { sticks_[static_cast<int>(stick)] = value; }
    void InjectButton(Button button, bool down);
    // Opens the game-controller subsystem and the pads already plugged in (the window build only).
    void OpenGamepads();
    void CloseGamepads();
    // Rumble on the connected pad; false when there is none or it cannot rumble.
    bool Rumble(float lowFrequency, float highFrequency, float seconds);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Window coordinates (top-left origin, in window units) to screen pixels (bottom-left origin).
    static glm::vec2 WindowToScreen(glm::vec2 window);

private:
    void Pointer(PointerEvent::Phase phase, glm::vec2 position);
    void OpenPad(int deviceIndex);

    std::bitset<kKeyCount> held_, down_, up_;
    std::string text_;
    glm::vec2 pointerPosition_{0.0f};
    bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
    std::vector<PointerEvent> pointerEvents_;
    float scroll_ = 0.0f;
    bool gamepadConnected_ = false;
    void* pad_ = nullptr;  // SDL_GameController
    int padInstance_ = -1;
    bool padSubsystem_ = false;
    std::array<glm::vec2, 2> sticks_{};
    std::array<float, 2> triggers_{};
    std::bitset<static_cast<int>(Button::Count)> buttons_, buttonsDown_;
    bool quit_ = false;
};

}  // namespace engine
