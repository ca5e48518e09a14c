#pragma once

#include <string>

#include "engine/assets/DataAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/data/JsonFields.h"

class Kart;

// The common part of every ability asset; each kind of ability overrides UseAbility and lists these fields
// before its own: std::tuple_cat(KartAbility::Fields<Kind>(), ...).
class KartAbility : public engine::DataAsset {
public:
    std::string abilityName;
    std::string abilityDescription;  // translation key of the description
    const engine::Sprite* abilitySprite = nullptr;
    float activeTime = 0;    // seconds of the active phase after a use; 0 means none
    float cooldownTime = 0;  // seconds of cooldown after a use

    virtual void UseAbility(Kart& /*user*/) {}

    template <class Kind>
    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("abilityName", &Kind::abilityName),
                               engine::Field("abilityDescription", &Kind::abilityDescription),
                               engine::Field("abilitySprite", &Kind::abilitySprite),
                               engine::Field("activeTime", &Kind::activeTime),
                               engine::Field("cooldownTime", &Kind::cooldownTime));
    }
    // The base kind's own fields, so a plain ability asset loads.
    static constexpr auto Fields() { return Fields<KartAbility>(); }
};
