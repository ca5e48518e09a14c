#pragma once

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class UiJoystick;

// Drives the joystick from the desktop: the arrow keys and a gamepad's left stick move a virtual finger
// over the joystick's own gesture, from the joystick's position to as far as the stick is pushed (a full
// push is the joystick's reach), so listeners see the same began, executing and ended steps as from a
// drag. A real touch already in progress keeps the gesture, and the virtual finger waits for it to lift.
class UiJoystickDesktopInput : public ZDBehaviour {
public:
    // The pointer id of the virtual finger (the mouse is 0).
    static constexpr int POINTER_ID = 100;

    static void Reflect(engine::TypeBuilder<UiJoystickDesktopInput>& t);

    // The joystick driven; the one on this object when left empty.
    engine::Ref<UiJoystick> joystick;

    // Keys and stick together, at most 1 long.
    static engine::Vec2 ReadDirection();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Release();

    bool _down = false;
    engine::Vec2 _finger{0.0f};
};
