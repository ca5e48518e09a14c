/*
 * Applies an ability's effects to a kart through its components, skipping any that are missing.
 * The driver is searched for among the children, the effects and the body on the kart itself.
 */
#include "game/DataAssets/Abilities/AbilityMoves.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Kart/AbilityEffects.h"
#include "game/Kart/Character.h"
#include "game/Kart/Kart.h"

void AbilityMoves::PlayPower(Kart& user, int animationPower) {
    if (animationPower == -1) return;
    if (Character* driver = user.GetComponentInChildren<Character>()) driver->AnimationPower(animationPower);
    if (AbilityEffects* effects = user.GetComponent<AbilityEffects>()) effects->Play(animationPower);
}

void AbilityMoves::Hop(Kart& kart, float jumpHeight, float jumpLenght) {
    engine::Rigidbody* body = Body(kart);
    if (!body) return;
    // These are the kart's own axes, so a tilted kart hops along its tilt.
    const engine::Transform& t = kart.transform();
    body->AddForce(t.up() * jumpHeight, engine::ForceMode::VelocityChange);
    body->AddForce(t.forward() * jumpLenght, engine::ForceMode::VelocityChange);
}

void AbilityMoves::CancelVerticalVelocity(Kart& kart) {
    engine::Rigidbody* body = Body(kart);
    if (!body) return;
    engine::Vec3 v = body->velocity();
    // Clearing a fall before a hop keeps the hop's full lift: on a level kart falling at 8, a jump
    // of 10 would otherwise leave only 2.
    v.y = 0;
    body->SetVelocity(v);
}

engine::Rigidbody* AbilityMoves::Body(Kart& kart) { return kart.GetComponent<engine::Rigidbody>(); }
