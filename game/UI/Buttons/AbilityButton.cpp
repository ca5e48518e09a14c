#include "game/UI/Buttons/AbilityButton.h"

#include "engine/assets/FieldReader.h"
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
    if (!buttonPress) return;
    // The press may outlive this button: reach it through a weak handle.
    buttonPress->onPress.AddListener([self = engine::Ref<AbilityButton>(this)] {
        AbilityButton* button = self.Get();
        if (!button || !button->TrackRunning()) return;
        if (KartAbilityController* slot = button->_controller.Get()) slot->UseAbility();
    });
}

void AbilityButton::Update() {
    KartAbilityController* slot = _controller.Get();
    if (!slot || slot->abilityState != KartAbilityController::AbilityState::Cooldown) return;
    engine::UiImage* overlay = iAbilityCooldown.Get();
    if (!overlay) return;
    overlay->gameObject().SetActive(true);
    const float cooldownTime = slot->kartAbility ? slot->kartAbility->cooldownTime : 0.0f;
    float fill = cooldownTime > 0.0f ? slot->coolDownTimer / cooldownTime : 0.0f;
    if (slot->coolDownTimer <= kEmptyBelow) fill = 0.0f;
    overlay->SetFillAmount(fill);
}

bool AbilityButton::TrackRunning() const {
    const Game* g = game();
    const Map* map = g ? g->map() : nullptr;
    return map && map->trackState == Map::TrackState::Running;
}
