/*
 * Feeds a driver's animator from the kart it belongs to and plays the driver's sounds. Start finds
 * the animator and the CarControl, and Update copies steering and boost across each frame once
 * both exist. Triggers need only the animator, and sounds only the sound manager, so each works
 * without the other.
 */
#include "game/Kart/Character.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/Kart/CarControl.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Character, 0);

void Character::Reflect(engine::TypeBuilder<Character>& type) {
    type.Method("SoundWings", &Character::SoundWings);
    type.Method("SoundLaunch", &Character::SoundLaunch);
    type.Method("SoundHarvest", &Character::SoundHarvest);
    type.Method("SoundCreatePlatform", &Character::SoundCreatePlatform);
    type.Method("SoundImpactRock", &Character::SoundImpactRock);
}

void Character::Start() {
    _animator = GetComponent<engine::Animator>();
    _kartController = GetComponentInParent<CarControl>();
}

void Character::Update() {
    if (!_animator || !_kartController) return;
    const float dt = engine::Time::deltaTime();
    // An index below 0 means not found yet, so the lookup is repeated in the next frame until it
    // succeeds.
    if (_orientation < 0) _orientation = _animator->ParameterIndex("Orientation");
    // With MAX_STEER at 90, the value runs from -3 to 3.
    _animator->SetFloat(_orientation, _kartController->currentSteerDirection / 30, 0.1f, dt);
    if (_boost < 0) _boost = _animator->ParameterIndex("Boost");
    // This is the time left, not an on/off flag: 0.1 seconds of boost gives 3, and the value sinks
    // as the boost runs out.
    _animator->SetFloat(_boost, _kartController->boostTime() * 30, 0.1f, dt);
}

void Character::AnimationPower(int powerID) {
    if (_animator) _animator->SetTrigger("Power" + std::to_string(powerID));
}

void Character::PlaySound(const char* name) {
    if (SoundManager* sound = zdManager() ? zdManager()->soundManager() : nullptr)
        sound->PlayEffect(name, 1, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}

void Character::SoundWings() { PlaySound("Wings"); }
void Character::SoundLaunch() { PlaySound("Launch"); }
void Character::SoundHarvest() { PlaySound("Harvest"); }
void Character::SoundCreatePlatform() { PlaySound("CreatePlatform"); }
void Character::SoundImpactRock() { PlaySound("ImpactRock"); }
