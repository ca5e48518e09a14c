#pragma once

#include "game/DataAssets/KartAbility.h"

// A boost of the kart's driving with an optional shake of the race camera.
class BoostAbility : public KartAbility {
public:
    float boostTime = 0;       // seconds of boost given to the kart
    float boostModifier = 0;   // speed modifier given with the boost
    float shakeDuration = 0;   // seconds of camera shake; 0 or below: none
    float shakeStrength = 0;

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<BoostAbility>(),
                              std::make_tuple(engine::Field("boostTime", &BoostAbility::boostTime),
                                              engine::Field("boostModifier", &BoostAbility::boostModifier),
                                              engine::Field("shakeDuration", &BoostAbility::shakeDuration),
                                              engine::Field("shakeStrength", &BoostAbility::shakeStrength)));
    }
};
