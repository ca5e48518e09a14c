/*
 * Turns keys and stick into pointer events for the joystick's pan gesture. Each frame Update reads
 * the direction, places a virtual finger that far from the joystick and sends Down once, then Move
 * whenever the finger has shifted. A direction near zero, or disabling the component, goes through
 * Release, which sends the matching Up.
 */
#include "game/Packages/UiJoystick/UiJoystickDesktopInput.h"

#include <glm/geometric.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/PanGesture.h"
#include "game/Packages/UiJoystick/UiJoystick.h"

ENGINE_COMPONENT(UiJoystickDesktopInput, 0);

void UiJoystickDesktopInput::Reflect(engine::TypeBuilder<UiJoystickDesktopInput>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("joystick", &UiJoystickDesktopInput::joystick));
}

void UiJoystickDesktopInput::Awake() {
    ZDBehaviour::Awake();
    if (!joystick) joystick = GetComponent<UiJoystick>();
}

engine::Vec2 UiJoystickDesktopInput::ReadDirection() {
    const engine::Input& input = engine::Input::Main();
    engine::Vec2 direction{0.0f};
    // Opposite keys cancel out: left and right held together leave x at 0.
    if (input.GetKey(engine::Key::LeftArrow)) direction.x -= 1.0f;
    if (input.GetKey(engine::Key::RightArrow)) direction.x += 1.0f;
    if (input.GetKey(engine::Key::UpArrow)) direction.y += 1.0f;
    if (input.GetKey(engine::Key::DownArrow)) direction.y -= 1.0f;
    if (input.gamepadConnected()) direction += input.GetStick(engine::Input::Stick::Left);
    // Right and up together give (1, 1) with length 1.41, which is cut to about (0.71, 0.71); a
    // half-pushed stick keeps its 0.5.
    const float length = glm::length(direction);
    // Never past the reach, so the joystick's origin is not dragged and the offset is the push itself.
    if (length > 1.0f) direction /= length;
    return direction;
}

void UiJoystickDesktopInput::Update() {
    UiJoystick* stick = joystick.Get();
    engine::PanGesture* pan = stick ? stick->pan() : nullptr;
    if (!pan) return;
    const engine::Vec2 direction = ReadDirection();
    if (glm::length(direction) < 1e-3f) {
        Release();
        return;
    }
    const engine::Vec2 origin(stick->transform().position());
    // Uses the same scale as the joystick's reach, so a push of 0.5 puts the finger at half the
    // reach and listeners receive an offset of 0.5.
    const engine::Vec2 finger = origin + direction * (UiJoystick::MAX_DISTANCE * ScreenScaleH());
    if (!_down) {
        // A touch the gesture already follows keeps it; the virtual finger waits for it to lift.
        if (pan->state() != engine::GestureState::Possible) return;
        // Both fields are set before the Down event goes out: a listener that disables this
        // component leads to Release, which must know that the finger is down and where.
        _down = true;
        _finger = origin;
        pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Down, origin});
        // A listener may have taken the joystick away.
        stick = joystick.Get();
        pan = stick ? stick->pan() : nullptr;
        if (!pan) return;
    }
    if (finger == _finger) return;  // a finger that stays still sends nothing
    _finger = finger;
    pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Move, finger});
}

// Update no longer runs on a disabled component, so without this the joystick would hold its last
// push.
void UiJoystickDesktopInput::OnDisable() { Release(); }

void UiJoystickDesktopInput::Release() {
    if (!_down) return;
    // Cleared before the Up event, so that a listener leading back here cannot send a second one.
    _down = false;
    UiJoystick* stick = joystick.Get();
    if (engine::PanGesture* pan = stick ? stick->pan() : nullptr)
        pan->HandlePointer({POINTER_ID, engine::PointerEvent::Phase::Up, _finger});
}
