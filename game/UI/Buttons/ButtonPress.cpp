/*
 * Pointer events set flags that Update turns into at most one onPress per frame, while onRelease
 * is sent directly from the lift.
 */
#include "game/UI/Buttons/ButtonPress.h"

#include "engine/assets/FieldReader.h"

ENGINE_COMPONENT(ButtonPress, 0);

void ButtonPress::Reflect(engine::TypeBuilder<ButtonPress>& t) {
    t.DerivesFrom<engine::Button>();
    engine::DeclareFields(t, engine::Field("onPress", &ButtonPress::onPress),
                          engine::Field("onRelease", &ButtonPress::onRelease));
}

void ButtonPress::OnPointerDown(const engine::PointerEventData& event) {
    Button::OnPointerDown(event);
    isPressed = true;
    _tapped = true;
}

void ButtonPress::OnPointerUp(const engine::PointerEventData& event) {
    Button::OnPointerUp(event);
    isPressed = false;
    onRelease.Invoke();
}

void ButtonPress::Update() {
    const bool press = isPressed || _tapped;
    // Cleared each frame, so a quick tap, with isPressed already false again, yields exactly one
    // onPress.
    _tapped = false;
    if (press) onPress.Invoke();
}

void ButtonPress::OnDisable() {
    Button::OnDisable();
    // Only the flags are dropped; onRelease is not sent here.
    isPressed = false;
    _tapped = false;
}
