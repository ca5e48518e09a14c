#pragma once

#include "engine/core/Maths.h"
#include "game/DataAssets/KartAbility.h"

namespace engine {
class ObjectTemplate;
}

// Throws an object (a fish, a teleport item) from above the kart, `delay` seconds after the use, with a
// harder or softer push depending on whether a gravity ability has changed the world gravity.
class ThrowAbility : public KartAbility {
public:
    // The world gravity the normal forces are meant for.
    static constexpr engine::Vec3 kNormalGravity{0.0f, -75.0f, 0.0f};

    int animationPower = -1;
    const engine::ObjectTemplate* objectToThrow = nullptr;  // its root carries a physics body
    engine::Vec3 objectPos{0.0f};  // authored; no code reads it
    float forceForward = 0;
    float forceUp = 0;
    float forceForwardGravityChange = 0;
    float forceUpGravityChange = 0;
    float delay = 0;  // seconds from the use to the throw

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<ThrowAbility>(),
                              std::make_tuple(engine::Field("animationPower", &ThrowAbility::animationPower),
                                              engine::Field("objectToThrow", &ThrowAbility::objectToThrow),
                                              engine::Field("objectPos", &ThrowAbility::objectPos),
                                              engine::Field("forceForward", &ThrowAbility::forceForward),
                                              engine::Field("forceUp", &ThrowAbility::forceUp),
                                              engine::Field("forceForwardGravityChange", &ThrowAbility::forceForwardGravityChange),
                                              engine::Field("forceUpGravityChange", &ThrowAbility::forceUpGravityChange),
                                              engine::Field("delay", &ThrowAbility::delay)));
    }

private:
    void Throw(Kart& user);
};
