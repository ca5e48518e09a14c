#pragma once

#include "engine/core/TypeRegistry.h"
#include "game/ZDBehaviour.h"

namespace engine {
class ObjectTemplate;
class Rigidbody;
}  // namespace engine
class Kart;

// A thrown fish: it stops where it first hits something, and a kart that drives into it makes the player's
// kart bigger and faster for the rest of the race, with a short boost.
class Fish : public ZDBehaviour {
public:
    const engine::ObjectTemplate* fxPuff = nullptr;  // made where the fish is taken
    float boostTime = 0.25f;
    float boostModifier = 3;
    float scaleBonus = 0.15f;  // added to each axis of the player kart's scale
    float speedBonus = 0.15f;  // added to the player kart's bonus speed

    // Switches on the colliders of the fish's object and of its first child.
    void CollisionActivated();
    // The reward of the player's kart, whichever kart touched the fish; the fish goes.
    void Take();

    static void Reflect(engine::TypeBuilder<Fish>& type);

protected:
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Rigidbody* _rb = nullptr;
    engine::Ref<Kart> _kart;
    // Two karts may enter the trigger in one physics step, before the fish is gone.
    bool _taken = false;
};
