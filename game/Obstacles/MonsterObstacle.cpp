/*
 * Adds the monster's reaction to the plain obstacle's stun. Obstacle's StunKart runs first, then
 * the hit effect, the attack and the camera shake follow, each skipped when its object is missing.
 */
#include "game/Obstacles/MonsterObstacle.h"

#include "engine/anim/Animator.h"
#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEmitter.h"
#include "game/Cam.h"
#include "game/Kart/Kart.h"

ENGINE_COMPONENT(MonsterObstacle, 0);

void MonsterObstacle::Reflect(engine::TypeBuilder<MonsterObstacle>& type) {
    type.DerivesFrom<Obstacle>();
    engine::DeclareFields(type, engine::Field("fxCollision", &MonsterObstacle::fxCollision),
                          engine::Field("animator", &MonsterObstacle::animator));
}

// The result of the search replaces any animator loaded from the scene.
void MonsterObstacle::Start() { animator = GetComponentInChildren<engine::Animator>(); }

void MonsterObstacle::StunKart(Kart& kart) {
    Obstacle::StunKart(kart);
    if (engine::ParticleEmitter* fx = fxCollision.Get()) {
        // Moved before it plays, so that the effect starts at this kart.
        fx->transform().SetPosition(kart.transform().position());
        fx->Play();
    }
    if (engine::Animator* a = animator.Get()) a->SetTrigger("attack");
    if (Cam* rig = cam()) rig->CamShakeGiant();
}
