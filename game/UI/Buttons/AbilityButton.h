#pragma once

#include "engine/core/Object.h"
#include "game/ZDBehaviour.h"

namespace engine {
class UiImage;
template <class T>
class TypeBuilder;
}  // namespace engine

class ButtonPress;
class KartAbilityController;

// One ability button of the race HUD: the ability's icon, a radial overlay that empties as the slot cools
// down, and a hold that asks the slot to use its ability on every frame while the race runs (the slot
// decides whether it is ready).
class AbilityButton : public ZDBehaviour {
public:
    static void Reflect(engine::TypeBuilder<AbilityButton>& t);

    engine::Ref<engine::UiImage> iAbility;
    engine::Ref<engine::UiImage> iAbilityCooldown;
    engine::Ref<ButtonPress> buttonPress;

    // Shows the slot and drives it from the button; called once per race.
    void DisplayAbility(KartAbilityController* controller);
    // Keyboard and gamepad hold the button as a finger does: slot 0 is Z, left Shift and the left
    // shoulder button; slot 1 is X, right Shift and the right shoulder button.
    void BindInput(int slot);
    // A bound key or gamepad button is held this frame.
    bool InputHeld() const;

protected:
    void Update() override;

private:
    bool TrackRunning() const;
    void Use();

    engine::Ref<KartAbilityController> _controller;
    int _inputSlot = -1;
};
