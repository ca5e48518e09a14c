#pragma once

#include "engine/core/Object.h"
#include "game/Obstacles/Obstacle.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine

// An animated obstacle: its stun also plays a hit effect at the kart, makes the monster attack and shakes
// the race camera hard.
class MonsterObstacle : public Obstacle {
public:
    engine::Ref<engine::ParticleEmitter> fxCollision;
    engine::Ref<engine::Animator> animator;

    static void Reflect(engine::TypeBuilder<MonsterObstacle>& type);

protected:
    void Start() override;
    void StunKart(Kart& kart) override;
};
