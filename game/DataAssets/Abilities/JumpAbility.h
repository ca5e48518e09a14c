#pragma once

#include "engine/core/Object.h"
#include "game/DataAssets/KartAbility.h"

// A hop of the kart, `delay` seconds after the use, optionally from a standstill.
class JumpAbility : public KartAbility {
public:
    int animationPower = -1;  // driver animation at the use; -1: none
    float jumpHeight = 0;     // velocity added along the kart's up axis
    float jumpLenght = 0;     // velocity added along the kart's forward axis
    float delay = 0;          // seconds from the use to the hop
    bool stopVelocity = false;  // stop the kart dead at the use

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<JumpAbility>(),
                              std::make_tuple(engine::Field("animationPower", &JumpAbility::animationPower),
                                              engine::Field("jumpHeight", &JumpAbility::jumpHeight),
                                              engine::Field("jumpLenght", &JumpAbility::jumpLenght),
                                              engine::Field("delay", &JumpAbility::delay),
                                              engine::Field("stopVelocity", &JumpAbility::stopVelocity)));
    }

private:
    void Jump(Kart& user);

    // The kart of the latest use; the asset is shared, so a later use on another kart takes it over.
    engine::Ref<Kart> _user;
};
