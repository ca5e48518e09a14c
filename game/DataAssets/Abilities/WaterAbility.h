#pragma once

#include "engine/core/Maths.h"
#include "game/DataAssets/KartAbility.h"

class Water;

// Raises the map's water body under the kart, `delay` seconds after the use, while the kart floats without
// gravity for the rise; lowers it back `duration` seconds after the use.
class WaterAbility : public KartAbility {
public:
    // The rise ends this far below the kart.
    static constexpr engine::Vec3 kUnderKart{0.0f, -15.0f, 0.0f};
    static constexpr float kRiseTime = 0.3f;
    static constexpr float kDescentTime = 2.0f;

    int animationPower = -1;
    float duration = 0;  // seconds from the use to the water's descent; must exceed `delay`
    float delay = 0;     // seconds from the use to the water's rise

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<WaterAbility>(),
                              std::make_tuple(engine::Field("animationPower", &WaterAbility::animationPower),
                                              engine::Field("duration", &WaterAbility::duration),
                                              engine::Field("delay", &WaterAbility::delay)));
    }

private:
    // Each use keeps its own kart, water body and positions: nothing of a use is kept on the shared asset.
    static void Water(Kart& user, ::Water& water);
    static void EndWater(engine::Vec3 waterBasePos, ::Water& water);
};
