#pragma once

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/data/JsonFields.h"

// How a kart is shown and unlocked.
class KartCustomization : public engine::DataAsset {
public:
    enum class UnlockMethod : int {
        None = 0,       // always available
        Reward = 1,     // unlocked by watching a rewarded advert
        Condition = 2,  // unlocked once the stored level reaches levelUnlock
    };

    const engine::Sprite* kartSprite = nullptr;
    UnlockMethod unlockMethod = UnlockMethod::None;
    int levelUnlock = 0;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("kartSprite", &KartCustomization::kartSprite),
                               engine::Field("unlockMethod", &KartCustomization::unlockMethod),
                               engine::Field("levelUnlock", &KartCustomization::levelUnlock));
    }
};
