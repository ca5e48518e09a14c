#pragma once

#include <cstdint>

#include "engine/core/Maths.h"
#include "engine/core/Object.h"
#include "game/DataAssets/KartAbility.h"

// A series of hops, optionally under a fifth of the world gravity.
class FlyAbility : public KartAbility {
public:
    int animationPower = -1;
    float jumpHeight = 0;   // hop: velocity added along the kart's up axis
    float jumpLenght = 0;   // hop: velocity added along the kart's forward axis
    float delayStart = 0;   // seconds from the use to the first hop
    float delayBetweenJump = 0.25f;
    int jumpNb = 3;
    bool lowGravity = false;  // divide the world gravity by 5 during the hops

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<FlyAbility>(),
                              std::make_tuple(engine::Field("animationPower", &FlyAbility::animationPower),
                                              engine::Field("jumpHeight", &FlyAbility::jumpHeight),
                                              engine::Field("jumpLenght", &FlyAbility::jumpLenght),
                                              engine::Field("delayStart", &FlyAbility::delayStart),
                                              engine::Field("delayBetweenJump", &FlyAbility::delayBetweenJump),
                                              engine::Field("jumpNb", &FlyAbility::jumpNb),
                                              engine::Field("lowGravity", &FlyAbility::lowGravity)));
    }

private:
    // One step of the series; `restore` is the series' pending gravity write-back (0 until it changes the
    // gravity).
    void StartFly(Kart& user, uint64_t restore);
    void Jump();

    // State of the latest use, on the shared asset: a second use before a series ends takes it over, and
    // both series then count down the same hops.
    engine::Vec3 _gravityBase{0.0f};
    engine::Ref<Kart> _user;
    int _jumps = 0;
};
