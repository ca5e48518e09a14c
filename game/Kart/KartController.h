#pragma once

#include "game/Kart/CarControl.h"

namespace engine {
class AudioSource;
}

// The driving of the player's karts: ground alignment, speed, boost modifier, velocity and steering every
// physics step; boosts with their sounds; the engine sound follows the speed.
class KartController : public CarControl {
public:
    engine::Ref<engine::AudioSource> audioSourceEngine;

    void Boost(float time, float boost) override;

    static void Reflect(engine::TypeBuilder<KartController>& type);

protected:
    void Update() override;
    void FixedUpdate() override;

private:
    void ResetBoostModifier();

    float _boostModifier = 0;
};
