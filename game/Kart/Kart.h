#pragma once

#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine
class CarControl;
class KartAbilityController;
class KartCustomization;

// The root of a kart object: its identity, unlock rule, ability slots and driving component. It stuns the
// kart, shows the boost flames, feeds the kart animator and plays the kart's contact and jump sounds.
class Kart : public ZDBehaviour {
public:
    int ID = 0;
    KartCustomization* kartCustomization = nullptr;
    engine::Ref<KartAbilityController> skill1;
    engine::Ref<KartAbilityController> skill2;
    engine::Ref<CarControl> kartController;
    std::vector<engine::Ref<engine::ParticleEmitter>> fxBoost;

    // Stops the kart's driving for `duration` seconds of game time and its speed at once.
    void Stun(float duration);
    void SoundJump();
    // Fires the kart animator's "Jump" (for animation and editor events).
    void Jump();

    static void Reflect(engine::TypeBuilder<Kart>& type);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Animator* _kartAnimator = nullptr;
    int _speedParameter = -1;  // found on first use
};
