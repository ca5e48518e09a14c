/*
 * Paces an ability slot as a small state machine. UseAbility takes it from Ready to Active, or
 * straight to Cooldown when the ability has no active time, and Update counts it back to Ready. A
 * timer is set at the moment its state is entered, and the state alone decides which one Update
 * runs.
 */
#include "game/Kart/KartAbilityController.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Time.h"
#include "game/DataAssets/KartAbility.h"
#include "game/Kart/Kart.h"
#include "velkit/VibrationManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(KartAbilityController, 0);

namespace {
// The cooldown counts a little past 0 before the slot is ready again.
constexpr float kReadyThreshold = -0.015f;
}  // namespace

void KartAbilityController::Reflect(engine::TypeBuilder<KartAbilityController>& type) {
    type.Method("UseAbility", &KartAbilityController::UseAbility);
    engine::DeclareFields(type, engine::Field("kartAbility", &KartAbilityController::kartAbility));
}

void KartAbilityController::Start() { _myKart = GetComponent<Kart>(); }

// A call in another state is dropped, not queued.
void KartAbilityController::UseAbility() {
    // Both are template data; a slot without them cannot be used.
    if (abilityState != AbilityState::Ready || !kartAbility || !_myKart) return;
    if (VibrationManager* vibration = zdManager() ? zdManager()->vibrationManager() : nullptr)
        vibration->LightImpact(0.03f, "");
    // The ability runs before the state changes, so during this call the slot still reads Ready.
    kartAbility->UseAbility(*_myKart);
    if (kartAbility->activeTime > 0) {
        _activeTimer = kartAbility->activeTime;
        abilityState = AbilityState::Active;
    } else {
        abilityState = AbilityState::Cooldown;
        coolDownTimer = kartAbility->cooldownTime;
    }
}

void KartAbilityController::Update() {
    const float dt = engine::Time::deltaTime();
    switch (abilityState) {
        case AbilityState::Active:
            if (_activeTimer > 0) {
                _activeTimer -= dt;
                // Overshoot is not carried over: the cooldown starts at its full length and first
                // counts down in the next frame.
                if (_activeTimer <= 0) {
                    abilityState = AbilityState::Cooldown;
                    coolDownTimer = kartAbility->cooldownTime;
                }
            }
            break;
        case AbilityState::Cooldown:
            // With a cooldown of 0 and frames of 0.01 seconds, the timer goes to -0.01, then
            // -0.02, and the slot is ready on the second frame.
            if (coolDownTimer >= kReadyThreshold) {
                coolDownTimer -= dt;
                if (coolDownTimer < kReadyThreshold) abilityState = AbilityState::Ready;
            }
            break;
        case AbilityState::Ready:
            break;
    }
}
