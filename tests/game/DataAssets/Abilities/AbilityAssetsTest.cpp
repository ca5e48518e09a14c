/*
 * Checks the game's own ability, item and kart data as the engine loads it, not how the abilities
 * behave. The ability assets must load as their concrete kinds with sensible texts and times, the
 * two throw assets must instantiate the right items, and the karts must carry pairs of different
 * kinds. Assets are found by path, so a renamed asset shows up here as a null pointer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/Abilities/BoostAbility.h"
#include "game/DataAssets/Abilities/FlyAbility.h"
#include "game/DataAssets/Abilities/GliderAbility.h"
#include "game/DataAssets/Abilities/JumpAbility.h"
#include "game/DataAssets/Abilities/ThrowAbility.h"
#include "game/DataAssets/Abilities/WaterAbility.h"
#include "game/Items/Fish.h"
#include "game/Items/MagicTp.h"
#include "game/Kart/Kart.h"
#include "game/Kart/KartAbilityController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "support/RuntimeFixture.h"

namespace {

class AbilityAssets : public testsupport::RuntimeFixture {};

// Null means either that the asset is missing or that it is of another kind, since a dynamic_cast
// of null is null too. Callers have to test the result before they read a field.
template <class Kind>
const Kind* LoadAs(const std::string& name) {
    return dynamic_cast<const Kind*>(engine::Resources::Load<KartAbility>("DataAssets/Abilities/" + name));
}

TEST_F(AbilityAssets, EveryAbilityLoadsAsItsKindWithItsNameTextIconAndTimes) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to plain function pointers, which lets each
        // row carry its own type test.
        bool (*isKind)(const KartAbility*);
    };
    const Case cases[] = {
        {"Boost", [](const KartAbility* a) { return dynamic_cast<const BoostAbility*>(a) != nullptr; }},
        {"Jump", [](const KartAbility* a) { return dynamic_cast<const JumpAbility*>(a) != nullptr; }},
        {"ThrowFish", [](const KartAbility* a) { return dynamic_cast<const ThrowAbility*>(a) != nullptr; }},
        {"ThrowTeleport", [](const KartAbility* a) { return dynamic_cast<const ThrowAbility*>(a) != nullptr; }},
        {"Fly", [](const KartAbility* a) { return dynamic_cast<const FlyAbility*>(a) != nullptr; }},
        {"Glider", [](const KartAbility* a) { return dynamic_cast<const GliderAbility*>(a) != nullptr; }},
        {"Water", [](const KartAbility* a) { return dynamic_cast<const WaterAbility*>(a) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KartAbility* ability = engine::Resources::Load<KartAbility>(std::string("DataAssets/Abilities/") + c.name);
        // A null ends the whole test here, so the assets after the first missing one are not
        // looked at in that run.
        ASSERT_NE(ability, nullptr);
        EXPECT_TRUE(c.isKind(ability));
        EXPECT_EQ(ability->abilityName, c.name);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(ability->abilityDescription.rfind("ABILITY_", 0), 0u);
        EXPECT_NE(ability->abilitySprite, nullptr);
        EXPECT_GE(ability->activeTime, 0);
        // Strictly longer: an ability with an active time of 0 still needs a cooldown above 0.
        EXPECT_GT(ability->cooldownTime, ability->activeTime);
    }
    // The kinds' own fields are read, and their rules hold.
    const auto* fish = LoadAs<ThrowAbility>("ThrowFish");
    const auto* teleport = LoadAs<ThrowAbility>("ThrowTeleport");
    ASSERT_TRUE(fish && teleport);
    EXPECT_GT(fish->forceForward, fish->forceForwardGravityChange);
    EXPECT_NE(fish->objectToThrow, teleport->objectToThrow);
    const auto* glider = LoadAs<GliderAbility>("Glider");
    const auto* water = LoadAs<WaterAbility>("Water");
    ASSERT_TRUE(glider && water);
    EXPECT_EQ(glider->gravityValue, engine::Vec3(0, -15, 0));
    // Both times count from the use of the ability. With a duration below the delay the end would
    // come before the start, and the changed gravity would then stay.
    EXPECT_GT(glider->duration, glider->delay);
    EXPECT_GT(water->duration, water->delay);
    const auto* fly = LoadAs<FlyAbility>("Fly");
    ASSERT_NE(fly, nullptr);
    EXPECT_TRUE(fly->lowGravity);
    // With no hops the fly ability does not lower the gravity at all, so `lowGravity` needs at
    // least one hop to have an effect.
    EXPECT_GE(fly->jumpNb, 1);
}

TEST_F(AbilityAssets, TheThrowsThrowTheItemTemplatesWithTheirBodiesAndUnarmedColliders) {
    struct Case {
        const char* ability;
        bool fish;
    };
    for (const Case c : {Case{"ThrowFish", true}, Case{"ThrowTeleport", false}}) {
        SCOPED_TRACE(c.ability);
        const auto* ability = LoadAs<ThrowAbility>(c.ability);
        ASSERT_NE(ability, nullptr);
        ASSERT_NE(ability->objectToThrow, nullptr);
        engine::GameObject* item = ability->objectToThrow->Instantiate();
        ASSERT_NE(item, nullptr);
        EXPECT_NE(item->GetComponent<engine::Rigidbody>(), nullptr);
        EXPECT_EQ(item->GetComponent<Fish>() != nullptr, c.fish);
        // Together with the line above, the item must carry exactly one of the two components:
        // ThrowFish gives a Fish and no MagicTp, ThrowTeleport the reverse.
        EXPECT_EQ(item->GetComponent<MagicTp>() != nullptr, !c.fish);
        engine::Collider* own = item->GetComponent<engine::Collider>();
        // GetChild(0) below needs a child, and the second collider is looked for on that child.
        ASSERT_GT(item->transform().childCount(), 0);
        engine::Collider* child = item->transform().GetChild(0)->gameObject().GetComponent<engine::Collider>();
        ASSERT_TRUE(own && child);
        EXPECT_FALSE(own->enabled());
        EXPECT_FALSE(child->enabled());
        // A fish is taken through a trigger and stops through a solid collider.
        if (c.fish) {
            // Either collider may be the trigger; what counts is that the two differ.
            EXPECT_NE(own->isTrigger(), child->isTrigger());
            EXPECT_NE(item->GetComponent<Fish>()->fxPuff, nullptr);
        } else {
            EXPECT_NE(item->GetComponent<MagicTp>()->fxPuff, nullptr);
        }
    }
}

TEST_F(AbilityAssets, EachPlayerKartHasTwoDifferentKindsAndEveryKindIsOnSomeKart) {
    const std::vector<std::string> karts = {"Blaze", "Bolt", "Comet", "Dash", "Fizz", "Nitro", "Turbo", "Zippy"};
    std::set<std::string> kinds;
    for (const std::string& name : karts) {
        SCOPED_TRACE(name);
        const auto* original = engine::Resources::Load<engine::ObjectTemplate>("Karts/" + name);
        ASSERT_NE(original, nullptr);
        Kart* kart = original->Instantiate()->GetComponent<Kart>();
        ASSERT_NE(kart, nullptr);
        ASSERT_TRUE(kart->skill1 && kart->skill2);
        const KartAbility* first = kart->skill1->kartAbility;
        const KartAbility* second = kart->skill2->kartAbility;
        ASSERT_TRUE(first && second);
        // typeid on a dereferenced pointer to a polymorphic class gives the type of the object
        // itself, so an asset that is just a KartAbility fails here.
        EXPECT_NE(typeid(*first), typeid(KartAbility));
        EXPECT_NE(typeid(*second), typeid(KartAbility));
        // Kinds are compared, not assets: a kart with ThrowFish and ThrowTeleport would fail, as
        // both are ThrowAbility.
        EXPECT_NE(typeid(*first), typeid(*second));
        kinds.insert(typeid(*first).name());
        kinds.insert(typeid(*second).name());
    }
    // Eight karts insert sixteen names and the set drops the repeats. What must remain is boost,
    // jump, throw, fly, glider and water.
    EXPECT_EQ(kinds.size(), 6u);
}

}  // namespace
