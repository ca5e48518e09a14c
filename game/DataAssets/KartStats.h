#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "game/DataAssets/Stat.h"

// A kart's driver and driving statistics.
class KartStats : public engine::DataAsset {
public:
    std::string nickname;
    const engine::Sprite* monsterIcon = nullptr;
    Stat baseSpeed{100, 50, 200};      // target speed at full throttle, world units per second
    Stat acceleration{1, 0.3f, 2};     // rate per second at which the speed closes on its target
    Stat maniability{150, 100, 200};   // turn rate in degrees per second at full steering and low speed

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("nickname", &KartStats::nickname),
                               engine::Field("monsterIcon", &KartStats::monsterIcon),
                               engine::Field("baseSpeed", &KartStats::baseSpeed),
                               engine::Field("acceleration", &KartStats::acceleration),
                               engine::Field("maniability", &KartStats::maniability));
    }
};
