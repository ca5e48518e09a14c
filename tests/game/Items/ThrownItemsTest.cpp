#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/Abilities/AbilityRig.h"
#include "game/Items/Fish.h"
#include "game/Items/MagicTp.h"

namespace {

using engine::Vec3;

// The game's own item templates, dropped into the small race.
class ThrownItems : public testsupport::AbilityRig {
protected:
    engine::GameObject& Drop(const char* name, Vec3 at) {
        const auto* original = engine::Resources::Load<engine::ObjectTemplate>(std::string("Items/") + name);
        EXPECT_NE(original, nullptr);
        engine::GameObject* item = original->Instantiate(at, engine::math::Identity(), &map->transform());
        EXPECT_NE(item, nullptr);
        return *item;
    }
    // The puffs under the map: every child that is not an item.
    int Puffs() const {
        int n = 0;
        for (int i = 0; i < map->transform().childCount(); ++i)
            if (map->transform().GetChild(i)->gameObject().GetComponent<engine::ParticleEmitter>()) ++n;
        return n;
    }
};

TEST_F(ThrownItems, AFishStopsWhereItLandsAndAnyKartDrivingIntoItRewardsThePlayersKart) {
    Kart& mine = MakeDriver("Blaze", {0, kRadius, -200});
    Kart& other = MakeKart("Rival", {20, kRadius, 0});
    const engine::Ref<engine::GameObject> fish = &Drop("Fish", {0, 3, 20});
    fish->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 5});
    Steps(30);
    // It fell, touched the ground and stays there.
    const Vec3 landed = fish->transform().position();
    EXPECT_NEAR(landed.z, 21.3f, 0.15f);
    Steps(30);
    ASSERT_TRUE(fish);
    EXPECT_LT(glm::length(fish->GetComponent<engine::Rigidbody>()->velocity()), 0.05f);
    EXPECT_NEAR(glm::distance(fish->transform().position(), landed), 0, 0.05f);
    // The other kart drives into it: the player's kart is the one rewarded.
    other.transform().SetPosition({0, kRadius, landed.z - 15});
    Driving(other).Accelerate(1);
    for (int i = 0; i < 60 && fish; ++i) Steps(1);
    EXPECT_FALSE(fish);
    EXPECT_EQ(Puffs(), 1);
    EXPECT_NEAR(mine.transform().localScale().x, 1.15f, 1e-5f);
    EXPECT_NEAR(mine.transform().localScale().y, 1.15f, 1e-5f);
    EXPECT_NEAR(mine.transform().localScale().z, 1.15f, 1e-5f);
    EXPECT_NEAR(Driving(mine).bonusSpeed, 0.15f, 1e-6f);
    EXPECT_GT(Driving(mine).boostTime(), 0.15f);
    EXPECT_EQ(other.transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(Driving(other).bonusSpeed, 0);
}

TEST_F(ThrownItems, EachFishTakenAddsItsBonusAgain) {
    Kart& mine = MakeDriver();
    Steps(1);
    for (int i = 0; i < 2; ++i) {
        const engine::Ref<engine::GameObject> fish = &Drop("Fish", {0, 5, 50});
        Steps(1);  // its start
        fish->GetComponent<Fish>()->Take();
        fish->GetComponent<Fish>()->Take();  // once only
        Steps(1);
        EXPECT_FALSE(fish);
    }
    EXPECT_NEAR(mine.transform().localScale().x, 1.3f, 1e-5f);
    EXPECT_NEAR(Driving(mine).bonusSpeed, 0.3f, 1e-6f);
    EXPECT_EQ(Puffs(), 2);
}

TEST_F(ThrownItems, InTheirFirstFifthOfASecondTheItemsReactToNothing) {
    Kart& mine = MakeDriver();
    Steps(1);
    // A fish dropped right onto the kart is taken only once its colliders are armed.
    const engine::Ref<engine::GameObject> fish = &Drop("Fish", mine.transform().position() + Vec3(0, 1.5f, 0));
    // Its start comes a frame after it is made, then 0.2 s, then the physics step that meets the kart.
    const double took = StepsUntil([&] { return !fish; }, 1);
    EXPECT_GT(took, 0.2);
    EXPECT_LT(took, 0.2 + 4 * kStep);
    EXPECT_NEAR(mine.transform().localScale().x, 1.15f, 1e-5f);
    // A teleport item falling through the kart meets the ground only once armed.
    const Vec3 kartAt = mine.transform().position();
    const engine::Ref<engine::GameObject> tp = &Drop("MagicTp", kartAt + Vec3(0, 1.2f, 0));
    Steps(9);  // 0.18 s
    ASSERT_TRUE(tp);
    EXPECT_FALSE(tp->GetComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(tp->transform().GetChild(0)->gameObject().GetComponent<engine::Collider>()->enabled());
    EXPECT_LT(tp->transform().position().y, kartAt.y + 1);  // it is already inside the kart
    StepsUntil([&] { return !tp; }, 1);
    EXPECT_FALSE(tp);
    EXPECT_LT(glm::distance(mine.transform().position(), kartAt), 1.0f);
}

TEST_F(ThrownItems, ATeleportItemMovesThePlayersKartWhereItLandsKeepingItsHeadingAndVelocity) {
    Kart& mine = MakeDriver("Blaze", {0, kRadius, 0});
    mine.transform().SetEulerAngles({0, 30, 0});
    Steps(1);
    Driving(mine).Accelerate(1);
    const engine::Ref<engine::GameObject> tp = &Drop("MagicTp", {0, 2.5f, 80});
    Vec3 at{0.0f};
    Vec3 velocity{0.0f};
    while (tp && engine::Time::timeAsDouble() < 2) {
        at = tp->transform().position();
        velocity = Body(mine).velocity();
        Steps(1);
    }
    ASSERT_FALSE(tp);
    // Where the item touched down (it had one more step to fall), and as fast and facing as before.
    EXPECT_NEAR(mine.transform().position().x, at.x, 0.01f);
    EXPECT_NEAR(mine.transform().position().z, at.z, 0.01f);
    EXPECT_NEAR(mine.transform().position().y, at.y, 1.0f);
    EXPECT_NEAR(mine.transform().eulerAngles().y, 30, 0.01f);
    EXPECT_GT(glm::length(Body(mine).velocity()), 5);
    EXPECT_NEAR(glm::length(Body(mine).velocity()), glm::length(velocity), 3);
    EXPECT_EQ(Puffs(), 1);
}

TEST_F(ThrownItems, ATeleportItemThatHitsNothingGoesAfterFourSecondsWithoutEffect) {
    Kart& mine = MakeDriver();
    Steps(1);
    const Vec3 kartAt = mine.transform().position();
    const engine::Ref<engine::GameObject> tp = &Drop("MagicTp", {0, 500, 0});
    tp->GetComponent<engine::Rigidbody>()->SetUseGravity(false);
    // Its start comes a frame after it is made.
    EXPECT_NEAR(StepsUntil([&] { return !tp; }, 5), 4 + kStep, kStep);
    EXPECT_FALSE(tp);
    EXPECT_NEAR(glm::distance(mine.transform().position(), kartAt), 0, 0.01f);
    EXPECT_EQ(Puffs(), 0);
}

}  // namespace
