/*
 * Checks the kart templates in the game's resources, instead of karts put together by a test. One
 * test instantiates the karts named in kKarts and walks their parts, from the components on the
 * root to the wheels, flames and meshes. Another loads the statistics and unlock rules without
 * spawning anything and compares the karts with one another. The last drives one spawned kart for
 * three simulated seconds and uses its first ability. Resource paths are built from the kart's
 * name, so names, templates and data assets have to agree.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/KartAbility.h"
#include "game/DataAssets/KartCustomization.h"
#include "game/DataAssets/KartStats.h"
#include "game/Kart/Character.h"
#include "game/Kart/KartAbilityController.h"
#include "game/Kart/KartRig.h"
#include "game/Kart/Tire.h"

namespace {

// A kart has to be listed here to be checked; its name must match a "Karts/" template and the
// "Stats" and "Customization" assets under "DataAssets/Karts/".
const std::vector<std::string> kKarts = {"Blaze", "Bolt", "Comet", "Dash", "Fizz", "Nitro", "Turbo", "Zippy"};

// The player's kart templates of the game's own resources.
class KartTemplates : public testsupport::KartRig {
protected:
    // gtest's ASSERT macros need a function that returns void, so the checks here are EXPECTs that
    // add the kart's name to the failure.
    Kart& Spawn(const std::string& name, engine::Vec3 at = {0, kRadius, 0}) {
        const auto* original = engine::Resources::Load<engine::ObjectTemplate>("Karts/" + name);
        EXPECT_NE(original, nullptr) << name;
        engine::GameObject* go = original->Instantiate(at, engine::math::Identity());
        Kart* kart = go->GetComponent<Kart>();
        EXPECT_NE(kart, nullptr) << name;
        return *kart;
    }
};

TEST_F(KartTemplates, EveryKartIsBuiltAsTheGameExpects) {
    Ground();
    std::set<int> ids;
    for (size_t i = 0; i < kKarts.size(); ++i) {
        const std::string& name = kKarts[i];
        SCOPED_TRACE(name);
        // The karts stay in the scene together, so they stand 10 units apart along x, from 0 for
        // the first to 70 for the eighth.
        Kart& kart = Spawn(name, {static_cast<float>(i) * 10, kRadius, 0});
        engine::GameObject& go = kart.gameObject();
        EXPECT_EQ(go.name(), name);
        // A set drops duplicates: two karts sharing an ID would leave 7 entries for 8 names, and
        // the size check after the loop would fail.
        ids.insert(kart.ID);
        // The root: body, collider, driving, slots.
        auto* controller = dynamic_cast<KartController*>(kart.kartController.Get());
        // The cast gives null for an unset controller and for one of another type, so this covers
        // both. A failed ASSERT leaves the whole test, and the karts after this one go unchecked.
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(&controller->gameObject(), &go);
        EXPECT_NE(controller->kartRigidbody, nullptr);
        EXPECT_NE(go.GetComponent<engine::CapsuleCollider>(), nullptr);
        ASSERT_NE(controller->kartStats, nullptr);
        // Compares addresses, not values: the template must refer to the very asset that loading
        // by path returns, not to a copy with equal numbers.
        EXPECT_EQ(controller->kartStats, engine::Resources::Load<KartStats>("DataAssets/Karts/" + name + "Stats"));
        EXPECT_NE(controller->kartStats->monsterIcon, nullptr);
        ASSERT_NE(kart.kartCustomization, nullptr);
        EXPECT_NE(kart.kartCustomization->kartSprite, nullptr);
        for (KartAbilityController* slot : {kart.skill1.Get(), kart.skill2.Get()}) {
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(&slot->gameObject(), &go);
            ASSERT_NE(slot->kartAbility, nullptr);
            EXPECT_GT(slot->kartAbility->cooldownTime, 0);
            EXPECT_NE(slot->kartAbility->abilitySprite, nullptr);
        }
        // The loop above would pass if both fields pointed to one slot, so the two slots and their
        // abilities are also compared with each other.
        EXPECT_NE(kart.skill1.Get(), kart.skill2.Get());
        EXPECT_NE(kart.skill1->kartAbility, kart.skill2->kartAbility);
        EXPECT_NE(go.GetComponent<engine::Animator>(), nullptr);
        // The engine sound loops the engine clip.
        engine::AudioSource* engineSound = controller->audioSourceEngine.Get();
        ASSERT_NE(engineSound, nullptr);
        ASSERT_NE(engineSound->clip(), nullptr);
        EXPECT_EQ(engineSound->clip()->name(), "KartEngine");
        EXPECT_TRUE(engineSound->loop());
        // The driver, its animator and the wheels.
        Character* driver = go.GetComponentInChildren<Character>();
        ASSERT_NE(driver, nullptr);
        EXPECT_NE(driver->GetComponent<engine::Animator>(), nullptr);
        std::vector<Tire*> tires;
        go.GetComponentsInChildren(tires);
        ASSERT_EQ(tires.size(), 4u);
        int steering = 0;
        // isSteer adds 0 or 1, so the sum is the number of steering wheels: two of the four.
        for (Tire* t : tires) steering += t->isSteer;
        EXPECT_EQ(steering, 2);
        // The boost flames.
        ASSERT_EQ(kart.fxBoost.size(), 2u);
        for (const auto& fx : kart.fxBoost) {
            ASSERT_NE(fx.Get(), nullptr);
            EXPECT_GT(fx->settings().rate, 0);
        }
        // A model to see: every drawn piece has a mesh and a colour.
        std::vector<engine::MeshRenderer*> renderers;
        go.GetComponentsInChildren(renderers);
        EXPECT_GT(renderers.size(), 20u);
        for (engine::MeshRenderer* r : renderers) {
            EXPECT_NE(r->GetComponent<engine::MeshFilter>()->sharedMesh(), nullptr);
            EXPECT_NE(r->sharedMaterial(), nullptr);
        }
    }
    EXPECT_EQ(ids.size(), kKarts.size());
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(KartTemplates, KartsDifferInTheirStatisticsAndUnlockRules) {
    std::set<std::vector<float>> stats;
    std::set<int> levels;
    int open = 0, rewarded = 0;
    for (const std::string& name : kKarts) {
        const auto* s = engine::Resources::Load<KartStats>("DataAssets/Karts/" + name + "Stats");
        const auto* c = engine::Resources::Load<KartCustomization>("DataAssets/Karts/" + name + "Customization");
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        // Karts count as different when at least one of the three values differs; two with the
        // same triple would merge and make the set smaller than kKarts.
        stats.insert({s->baseSpeed.value, s->acceleration.value, s->maniability.value});
        switch (c->unlockMethod) {
            case KartCustomization::UnlockMethod::None: ++open; break;
            case KartCustomization::UnlockMethod::Reward: ++rewarded; break;
            // Levels go into a set, so the check for two below asks for two different unlock
            // levels, not just two karts with a level condition.
            case KartCustomization::UnlockMethod::Condition: levels.insert(c->levelUnlock); break;
        }
    }
    EXPECT_EQ(stats.size(), kKarts.size());
    EXPECT_GE(open, 3);
    EXPECT_GE(rewarded, 1);
    EXPECT_GE(levels.size(), 2u);
}

TEST_F(KartTemplates, ASpawnedKartDrivesOnTheGroundAndStaysUpright) {
    Ground();
    Kart& kart = Spawn("Turbo");
    CarControl& car = Driving(kart);
    car.Accelerate(1);
    car.Steer(0.3f);
    Steps(150);
    const KartStats& stats = *car.kartStats;
    const double t = 0.02 * stats.acceleration.value;
    // Each step closes the fraction t of the gap to the base speed, which leaves (1 - t)^150 of it
    // after 150 steps. With an acceleration of 1, t is 0.02 and 0.98^150 is about 0.048, so the
    // kart should be at about 95% of its base speed. Reading the kart's own statistics keeps the
    // check valid when the assets are retuned.
    EXPECT_NEAR(car.currentSpeed, stats.baseSpeed.value * (1 - std::pow(1 - t, 150)), 0.01f * stats.baseSpeed.value);
    EXPECT_LT(engine::math::Angle(kart.transform().up(), engine::math::kUp), 1.0f);
    EXPECT_NEAR(kart.transform().position().y, kRadius, 0.1f);
    // The slot works on the template's ability.
    kart.skill1->UseAbility();
    EXPECT_NE(kart.skill1->abilityState, KartAbilityController::AbilityState::Ready);
}

}  // namespace
