#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Maths.h"
#include "game/DataAssets/KartAbility.h"

// A boost and a lighter world gravity from `delay` to `duration` seconds after the use, with an optional hop
// at the start of the glide.
class GliderAbility : public KartAbility {
public:
    int animationPower = -1;
    float duration = 0;  // seconds from the use to the end of the glide; must exceed `delay`
    float delay = 0;     // seconds from the use to the start of the glide
    float jumpHeight = 0;  // hop at the start of the glide when above 0
    float jumpLenght = 0;
    engine::Vec3 gravityValue{0.0f, -15.0f, 0.0f};  // the world gravity during the glide
    float boostModifier = 0;
    float boostTime = 0;

    void UseAbility(Kart& user) override;

    static constexpr auto Fields() {
        return std::tuple_cat(KartAbility::Fields<GliderAbility>(),
                              std::make_tuple(engine::Field("animationPower", &GliderAbility::animationPower),
                                              engine::Field("duration", &GliderAbility::duration),
                                              engine::Field("delay", &GliderAbility::delay),
                                              engine::Field("jumpHeight", &GliderAbility::jumpHeight),
                                              engine::Field("jumpLenght", &GliderAbility::jumpLenght),
                                              engine::Field("gravityValue", &GliderAbility::gravityValue),
                                              engine::Field("boostModifier", &GliderAbility::boostModifier),
                                              engine::Field("boostTime", &GliderAbility::boostTime)));
    }

private:
    // `restore` is the use's pending gravity write-back, shared by its two steps (0 until the glide begins).
    void Glider(Kart& user, uint64_t& restore);
    void EndGlider(uint64_t& restore);

    // Gravity saved at the latest glide's start, on the shared asset: a second glide before the first has
    // ended overwrites it.
    engine::Vec3 _gravityBase{0.0f};
};
