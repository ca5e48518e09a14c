#include "game/Kart/Kart.h"

#include "engine/anim/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/device/BuildKind.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleEmitter.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/KartAbilityController.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/ZDManager.h"

ENGINE_COMPONENT(Kart, 0);

void Kart::Reflect(engine::TypeBuilder<Kart>& type) {
    type.Method("Jump", &Kart::Jump);
    type.Method("SoundJump", &Kart::SoundJump);
    engine::DeclareFields(type, engine::Field("ID", &Kart::ID), engine::Field("kartCustomization", &Kart::kartCustomization),
                          engine::Field("skill1", &Kart::skill1), engine::Field("skill2", &Kart::skill2),
                          engine::Field("kartController", &Kart::kartController), engine::Field("fxBoost", &Kart::fxBoost));
}

void Kart::Awake() {
    ZDBehaviour::Awake();
    _kartAnimator = GetComponentInChildren<engine::Animator>(true);
}

void Kart::Update() {
    // A developer key that stuns every kart in the scene. Test builds only: in a release build one stray
    // press would stop every computer kart for the rest of the race.
    if (engine::BuildKind::isTestBuild() && engine::Input::Main().GetKeyDown(engine::Key::S)) Stun(2);
}

void Kart::Stun(float duration) {
    CarControl* controller = kartController.Get();
    if (!controller) return;
    controller->SetEnabled(false);
    controller->currentSpeed = 0;
    if (_kartAnimator) _kartAnimator->SetTrigger("Stun");
    // The first pending stun to end drives the kart again.
    InvokeCallback(duration, [this] {
        if (CarControl* c = kartController.Get()) c->SetEnabled(true);
    });
}

void Kart::SoundJump() {
    if (SoundManager* sound = zdManager() ? zdManager()->soundManager() : nullptr)
        sound->PlayEffect("Jump", 1, engine::Random::Range(0.8f, 1.2f), "", 1.5f);
}

void Kart::Jump() {
    if (_kartAnimator) _kartAnimator->SetTrigger("Jump");
}

void Kart::LateUpdate() {
    const CarControl* controller = kartController.Get();
    if (!controller) return;  // a template without its driving component shows nothing
    const bool boosting = controller->boostTime() > 0;
    for (const auto& ref : fxBoost) {
        engine::ParticleEmitter* fx = ref.Get();
        if (!fx) continue;
        // Play starts a new cycle, so only a stopped effect is started.
        if (boosting && !fx->isPlaying()) fx->Play();
        if (!boosting && fx->isPlaying()) fx->Stop();
    }
    if (!_kartAnimator) return;
    if (_speedParameter < 0) _speedParameter = _kartAnimator->ParameterIndex("Speed");
    _kartAnimator->SetFloat(_speedParameter, controller->currentSpeed / 5, 0.1f, engine::Time::deltaTime());
}

void Kart::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject().CompareTag("Props")) return;
    if (SoundManager* sound = zdManager() ? zdManager()->soundManager() : nullptr)
        sound->PlayEffect("Punch1", 1, engine::Random::Range(0.8f, 1.2f), "", 0.03f);
}
