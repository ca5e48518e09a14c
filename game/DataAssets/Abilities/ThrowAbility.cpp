/*
 * Plays the animation at the use and, after the delay, creates the object above the kart and
 * pushes it once through its physics body. The push is chosen at the moment of the throw, from the
 * world gravity and the kart's boost at that time, not from those at the use.
 */
#include "game/DataAssets/Abilities/ThrowAbility.h"

#include "engine/assets/DataAssetRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/Abilities/AbilityMoves.h"
#include "game/Game.h"
#include "game/Kart/CarControl.h"
#include "game/Kart/Kart.h"
#include "game/Map/Map.h"

ENGINE_DATA_ASSET(ThrowAbility);

void ThrowAbility::UseAbility(Kart& user) {
    AbilityMoves::PlayPower(user, animationPower);
    user.InvokeCallback(delay, [this, &user] { Throw(user); });
}

void ThrowAbility::Throw(Kart& user) {
    if (!objectToThrow) {
        engine::Log::Warning("[Abilities] " + abilityName + ": nothing to throw");
        return;
    }
    // Thrown items belong to the race map and go with its scene; outside a race they go to the active scene.
    const Game* game = user.game();
    Map* map = game ? game->map() : nullptr;
    const engine::Transform& from = user.transform();
    // The offset is 2 units along the world's up axis, even on a tilted kart, while the object
    // takes the kart's rotation.
    engine::GameObject* thrown = objectToThrow->Instantiate(from.position() + engine::math::kUp * 2.0f, from.rotation(),
                                                            map ? &map->transform() : nullptr);
    engine::Rigidbody* body = thrown ? thrown->GetComponent<engine::Rigidbody>() : nullptr;
    // Reached both when no object was created and when its root has no body; in the second case
    // the object stays in the scene, unpushed.
    if (!body) {
        engine::Log::Warning("[Abilities] " + abilityName + ": the thrown object has no physics body");
        return;
    }
    // Compared with a small tolerance because these are floats. A gravity of -15 on the vertical
    // axis is 60 away from normal and selects the gravity-change forces.
    const bool normalGravity = glm::length(engine::Physics::gravity() - kNormalGravity) < 0.00001f;
    float forward = normalGravity ? forceForward : forceForwardGravityChange;
    const float up = normalGravity ? forceUp : forceUpGravityChange;
    // A boost doubles the forward push only; the upward one is unchanged.
    if (const CarControl* driving = user.kartController.Get(); driving && driving->boostTime() > 0) forward *= 2;
    // Plain forces: they act over the next physics step.
    body->AddForce(from.forward() * forward, engine::ForceMode::Force);
    body->AddForce(from.up() * up, engine::ForceMode::Force);
}
