/*
 * Turns SDL events into per-frame input state for keys, pointer, text, scroll and one gamepad.
 * HandleEvent translates each event and hands most of them to the Inject methods and Pointer,
 * which compare with the held state to find presses and releases. Held state lasts until a
 * release, while presses, text, scroll and pointer events gather until NextFrame clears them.
 * NextFrame must therefore run after a frame has read its input and before the next frame's events
 * arrive.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/graphics/Screen.h"

namespace engine {
namespace {

constexpr float kDeadZone = 0.15f;

// SDL's range runs from -32768 to 32767, so the lowest value falls just below -1 and is clamped.
float Axis(int16_t raw) { return std::clamp(raw / 32767.0f, -1.0f, 1.0f); }

// Radial dead zone, rescaled so the stick still reaches 1.
glm::vec2 DeadZone(glm::vec2 v) {
    // Works on the length of the pair, so the direction is kept. A push of 0.575 becomes (0.575 -
    // 0.15) / 0.85 = 0.5, and the output grows from 0 at the zone's edge without a jump. The cap
    // at 1 holds diagonals, whose raw length can exceed 1.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // Also keeps a centred stick, with length 0, from reaching the division below.
    if (length < kDeadZone) return {0.0f, 0.0f};
    const float scaled = std::min((length - kDeadZone) / (1.0f - kDeadZone), 1.0f);
    return v * (scaled / length);
}

// SDL's button number is used as the Button value unchanged, so the enum has to follow SDL's
// numbering. Numbers from Count up give -1 and are ignored.
int ButtonIndex(uint8_t sdlButton) {
    return sdlButton < static_cast<int>(Input::Button::Count) ? sdlButton : -1;
}

}  // namespace

Input& Input::Main() {
    static Input input;
    return input;
}

// Clears what happened during the frame, not what is held: keys, buttons, sticks, triggers and a
// pressed pointer carry over.
void Input::NextFrame() {
    down_.reset();
    up_.reset();
    text_.clear();
    pointerDown_ = pointerUp_ = false;
    pointerEvents_.clear();
    scroll_ = 0.0f;
    buttonsDown_.reset();
}

// Held keys and the pointer are let go without a release being reported. An open gamepad stays
// open and connected.
void Input::Reset() {
    NextFrame();
    held_.reset();
    pointerHeld_ = false;
    sticks_ = {};
    triggers_ = {};
    buttons_.reset();
    quit_ = false;
}

bool Input::GetKey(Key key) const {
    const int k = static_cast<int>(key);
    // The range test comes before the lookup, which does no check of its own. Value 0, SDL's
    // unknown scancode, reads as not held.
    return k > 0 && k < kKeyCount && held_[k];
}

bool Input::GetKeyDown(Key key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount && down_[k];
}

bool Input::GetKeyUp(Key key) const {
    const int k = static_cast<int>(key);
    return k > 0 && k < kKeyCount && up_[k];
}

void Input::InjectKey(Key key, bool down) {
    const int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCount) return;
    // Only a change of state counts, so a repeated press sets nothing new. A press and release
    // within one frame leave both down_ and up_ set with held_ false, so a quick tap is still
    // seen.
    if (down && !held_[k]) down_[k] = true;
    if (!down && held_[k]) up_[k] = true;
    held_[k] = down;
}

void Input::Pointer(PointerEvent::Phase phase, glm::vec2 position) {
    // Touch semantics: moves count only while pressed, a second press without a release is a move.
    if (phase == PointerEvent::Phase::Down && pointerHeld_) phase = PointerEvent::Phase::Move;
    // A release with no press before it is dropped whole, without even moving the position.
    if ((phase == PointerEvent::Phase::Up || phase == PointerEvent::Phase::Cancel) && !pointerHeld_) return;
    pointerPosition_ = position;
    if (phase == PointerEvent::Phase::Move && !pointerHeld_) return;  // hover: position only
    if (phase == PointerEvent::Phase::Down) {
        pointerHeld_ = true;
        pointerDown_ = true;
    } else if (phase != PointerEvent::Phase::Move) {
        // Up and Cancel both end the press and set pointerUp_; only the phase in the recorded
        // event tells them apart.
        pointerHeld_ = false;
        pointerUp_ = true;
    }
    pointerEvents_.push_back({0, phase, position});
}

bool Input::GetButton(Button button) const {
    const int b = static_cast<int>(button);
    return b >= 0 && b < static_cast<int>(Button::Count) && buttons_[b];
}

bool Input::GetButtonDown(Button button) const {
    const int b = static_cast<int>(button);
    return b >= 0 && b < static_cast<int>(Button::Count) && buttonsDown_[b];
}

void Input::InjectGamepadConnected(bool connected) {
    gamepadConnected_ = connected;
    if (!connected) {
        // A pad that has gone sends no more events, so a pushed stick or held button would
        // otherwise stay that way.
        sticks_ = {};
        triggers_ = {};
        buttons_.reset();
    }
}

void Input::InjectButton(Button button, bool down) {
    const int b = static_cast<int>(button);
    if (b < 0 || b >= static_cast<int>(Button::Count)) return;
    if (down && !buttons_[b]) buttonsDown_[b] = true;
    buttons_[b] = down;
}

// Window y grows down from the top in window units, screen y grows up from the bottom in pixels.
// With a scale of 2 and a height of 2000, window (100, 50) becomes (200, 1900).
glm::vec2 Input::WindowToScreen(glm::vec2 window) {
    const float scale = Screen::pointScale();
    return {window.x * scale, static_cast<float>(Screen::height()) - window.y * scale};
}

void Input::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Key values are SDL scancodes. Repeats are dropped here because, after a Reset with
            // the key still down, one would pass for a new press.
            if (!event.key.repeat) InjectKey(static_cast<Key>(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        case SDL_TEXTINPUT:
            InjectText(event.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the left button acts as the touch.
            if (event.button.button == SDL_BUTTON_LEFT)
                Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                        WindowToScreen({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            break;
        case SDL_MOUSEMOTION:
            Pointer(PointerEvent::Phase::Move,
                    WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_MOUSEWHEEL:
            InjectScroll(event.wheel.preciseY);
            break;
        case SDL_WINDOWEVENT:
            // A press cut off by the window losing focus ends as a cancel, not a stuck touch.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerHeld_)
                Pointer(PointerEvent::Phase::Cancel, pointerPosition_);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For this event SDL gives a device index, which OpenPad needs; the other controller
            // events carry an instance id. A second pad is ignored while one is open.
            if (!pad_) OpenPad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && event.cdevice.which == padInstance_) {
                SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
                pad_ = nullptr;
                padInstance_ = -1;
                InjectGamepadConnected(false);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Closing a pad sets padInstance_ to -1, which no device has, so events still queued
            // from it stop here.
            if (event.caxis.which != padInstance_) break;
            switch (event.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                case SDL_CONTROLLER_AXIS_LEFTY:
                case SDL_CONTROLLER_AXIS_RIGHTX:
                case SDL_CONTROLLER_AXIS_RIGHTY: {
                    auto* pad = static_cast<SDL_GameController*>(pad_);
                    // SDL numbers the left stick's axes before the right's. The event carries one
                    // axis, but the dead zone needs the pair, so both are read from the pad again.
                    const bool left = event.caxis.axis <= SDL_CONTROLLER_AXIS_LEFTY;
                    const auto ax = left ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_RIGHTX;
                    const auto ay = left ? SDL_CONTROLLER_AXIS_LEFTY : SDL_CONTROLLER_AXIS_RIGHTY;
                    // SDL's y grows downwards; ours grows up.
                    sticks_[left ? 0 : 1] =
                        DeadZone({Axis(SDL_GameControllerGetAxis(pad, ax)), -Axis(SDL_GameControllerGetAxis(pad, ay))});
                    break;
                }
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    // Triggers go in one direction only, so anything below 0 counts as released.
                    triggers_[event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT ? 1 : 0] =
                        std::max(Axis(event.caxis.value), 0.0f);
                    break;
                default:
                    break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (event.cbutton.which == padInstance_ && ButtonIndex(event.cbutton.button) >= 0)
                InjectButton(static_cast<Button>(event.cbutton.button), event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default:
            break;
    }
}

void Input::OpenGamepads() {
    // A failed start leaves the flag unset, so a later call tries again, and OpenPad does nothing
    // until one succeeds.
    if (!padSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            Log::Warning(std::string("Input: no gamepad support: ") + SDL_GetError());
            return;
        }
        padSubsystem_ = true;
    }
    // Stops at the first controller that opens; joysticks SDL has no controller mapping for are
    // passed over.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        if (SDL_IsGameController(i)) OpenPad(i);
}

void Input::OpenPad(int deviceIndex) {
    if (!padSubsystem_) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    pad_ = pad;
    // Device indices shift as devices come and go, so later events are matched by the instance id,
    // which stays with the pad while it is connected.
    padInstance_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    InjectGamepadConnected(true);
    Log::Info(std::string("Input: gamepad connected: ") + (SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?"));
}

void Input::CloseGamepads() {
    // The pad has to be closed before its subsystem shuts down. With no pad open the rest only
    // resets the state.
    if (pad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(pad_));
    pad_ = nullptr;
    padInstance_ = -1;
    InjectGamepadConnected(false);
    if (padSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    padSubsystem_ = false;
}

// Strengths are clamped to 0..1 and scaled to SDL's 16-bit range, so 0.5 becomes 32767; seconds
// become whole milliseconds, 0.25 giving 250. The result is false without a pad, or when SDL
// reports that it cannot rumble.
bool Input::Rumble(float lowFrequency, float highFrequency, float seconds) {
    if (!pad_) return false;
    auto level = [](float v) { return static_cast<uint16_t>(std::clamp(v, 0.0f, 1.0f) * 65535.0f); };
    return SDL_GameControllerRumble(static_cast<SDL_GameController*>(pad_), level(lowFrequency), level(highFrequency),
                                    static_cast<uint32_t>(std::max(seconds, 0.0f) * 1000.0f)) == 0;
}

}  // namespace engine
