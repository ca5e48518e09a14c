#include "game/Kart/KartController.h"

#include <string>

#include "engine/assets/FieldReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Maths.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/DataAssets/KartStats.h"
#include "game/Game.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(KartController, 0);

void KartController::Reflect(engine::TypeBuilder<KartController>& type) {
    type.DerivesFrom<CarControl>();
    type.Method("ResetBoostModifier", &KartController::ResetBoostModifier);
    engine::DeclareFields(type, engine::Field("audioSourceEngine", &KartController::audioSourceEngine));
}

namespace {
const std::string kResetBoostModifier = "ResetBoostModifier";
}  // namespace

void KartController::Boost(float time, float boost) {
    SetBoostTime(std::max(boostTime(), time));
    SoundManager* sound = zdManager() ? zdManager()->soundManager() : nullptr;
    if (sound) {
        sound->PlayEffect("Boost", 1, engine::Random::Range(0.8f, 1.2f), "", 0.5f);
        sound->PlayEffect(gameObject().name(), 1, engine::Random::Range(1.0f, 1.4f), "", 1.5f);
    }
    if (boost != 0) _boostModifier = boost;
    // Every boost schedules its own reset; the first one due clears the modifier. A boost pad boosts every
    // step a kart stays on it, so the method's name is built once, before any race.
    Invoke(kResetBoostModifier, time);
}

void KartController::ResetBoostModifier() { _boostModifier = 0; }

void KartController::Update() {
    CarControl::Update();
    // During a race the player's engine sound follows the speed: louder up to full speed, higher beyond.
    const Game* g = game();
    engine::AudioSource* engineSound = audioSourceEngine.Get();
    if (!g || !g->map() || isEnemy || !engineSound || !kartStats) return;
    const float r = currentSpeed / kartStats->baseSpeed.value;
    engineSound->SetVolume(0.1f + 0.3f * engine::math::Clamp01(r));
    engineSound->SetPitch(r + 1);
}

void KartController::FixedUpdate() {
    CarControl::FixedUpdate();
    SetSpeed();
    currentSpeed += _boostModifier;
    ApplyPosition(currentSpeed);

    // The turn rate falls in inverse proportion to the speed above MANIABILITY_BASE / 1.5.
    const float divisor = std::max(1.0f, currentSpeed / MANIABILITY_BASE * 1.5f);
    const float maniability = kartStats ? kartStats->maniability.value : 0.0f;
    currentSteerDirection = engine::math::Clamp(maniability * _inputDirection / divisor, -MAX_STEER, MAX_STEER);
    engine::Transform& t = transform();
    const engine::Quat rotation = t.rotation();
    const engine::Quat target = rotation * engine::math::AngleAxis(currentSteerDirection, engine::math::kUp);
    t.SetRotation(engine::math::Slerp(rotation, target, engine::Time::fixedDeltaTime()));
}
