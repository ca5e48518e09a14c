/*
 * Connects one ability slot to its HUD button. DisplayAbility stores the controller, sets the icon
 * and subscribes Use to the press event, while Update calls the same Use for held keys. Both
 * routes pass through TrackRunning, so input outside a running race is dropped. Update then copies
 * the slot's remaining cooldown to the overlay. Keys count only after BindInput, because
 * _inputSlot starts at -1.
 */
#include "game/UI/Buttons/AbilityButton.h"

#include <iterator>

#include "engine/assets/FieldReader.h"
#include "engine/input/Input.h"
#include "engine/ui/UiImage.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Game.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Map/Map.h"
#include "game/UI/Buttons/ButtonPress.h"

ENGINE_COMPONENT(AbilityButton, 0);

namespace {
// A cooldown this close to its end shows an empty overlay.
constexpr float kEmptyBelow = 0.015f;
}  // namespace

void AbilityButton::Reflect(engine::TypeBuilder<AbilityButton>& t) {
    t.DerivesFrom<ZDBehaviour>();
    engine::DeclareFields(t, engine::Field("iAbility", &AbilityButton::iAbility),
                          engine::Field("iAbilityCooldown", &AbilityButton::iAbilityCooldown),
                          engine::Field("buttonPress", &AbilityButton::buttonPress));
}

void AbilityButton::DisplayAbility(KartAbilityController* controller) {
    if (!controller) return;
    if (iAbility && controller->kartAbility) iAbility->sprite = controller->kartAbility->abilitySprite;
    _controller = controller;
    // A call adds a listener without removing an earlier one, so a repeated call would run Use
    // twice per press.
    if (!buttonPress) return;
    // The press may outlive this button: reach it through a weak handle.
    buttonPress->onPress.AddListener([self = engine::Ref<AbilityButton>(this)] {
        if (AbilityButton* button = self.Get()) button->Use();
    });
}

void AbilityButton::BindInput(int slot) { _inputSlot = slot; }

void AbilityButton::Use() {
    if (!TrackRunning()) return;
    if (KartAbilityController* slot = _controller.Get()) slot->UseAbility();
}

bool AbilityButton::InputHeld() const {
    struct Binding {
        engine::Key letter, shift;
        engine::Input::Button pad;
    };
    static constexpr Binding kBindings[] = {
        {engine::Key::Z, engine::Key::LeftShift, engine::Input::Button::LeftShoulder},
        {engine::Key::X, engine::Key::RightShift, engine::Input::Button::RightShoulder},
    };
    // Only 0 and 1 index the table; an unbound button, at -1, reports nothing held.
    if (_inputSlot < 0 || _inputSlot >= static_cast<int>(std::size(kBindings))) return false;
    const Binding& b = kBindings[_inputSlot];
    const engine::Input& input = engine::Input::Main();
    return input.GetKey(b.letter) || input.GetKey(b.shift) || (input.gamepadConnected() && input.GetButton(b.pad));
}

void AbilityButton::Update() {
    // A key held is a finger held: the slot is asked every frame and decides whether it is ready.
    if (InputHeld()) Use();
    KartAbilityController* slot = _controller.Get();
    // The overlay is touched only during a cooldown; in other states it keeps the fill it was last
    // given.
    if (!slot || slot->abilityState != KartAbilityController::AbilityState::Cooldown) return;
    engine::UiImage* overlay = iAbilityCooldown.Get();
    if (!overlay) return;
    overlay->gameObject().SetActive(true);
    const float cooldownTime = slot->kartAbility ? slot->kartAbility->cooldownTime : 0.0f;
    // A timer at 2 with a cooldownTime of 8 gives a fill of 0.25. A missing ability or a zero time
    // gives 0 and avoids the division.
    float fill = cooldownTime > 0.0f ? slot->coolDownTimer / cooldownTime : 0.0f;
    // The state can leave Cooldown before a frame sees exactly zero, so the last sliver is cut
    // here instead of staying on the overlay.
    if (slot->coolDownTimer <= kEmptyBelow) fill = 0.0f;
    overlay->SetFillAmount(fill);
}

bool AbilityButton::TrackRunning() const {
    const Game* g = game();
    const Map* map = g ? g->map() : nullptr;
    return map && map->trackState == Map::TrackState::Running;
}
