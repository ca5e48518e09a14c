/*
 * Uses the boost, jump and throw abilities on a kart in the small physics scene of AbilityRig and
 * checks speeds and velocities step by step. A test fills in the ability's fields, calls
 * `UseAbility`, then steps until the delayed part has run. Thrown objects become children of the
 * rig's map, which is how a throw is noticed. Tests that loop over cases share one scene, so each
 * case removes its kart and whatever it threw before the next begins.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/Abilities/AbilityRig.h"
#include "game/DataAssets/Abilities/BoostAbility.h"
#include "game/DataAssets/Abilities/JumpAbility.h"
#include "game/DataAssets/Abilities/ThrowAbility.h"

namespace {

using engine::Vec3;

class BoostJumpThrow : public testsupport::AbilityRig {};

TEST_F(BoostJumpThrow, BoostGivesTheKartItsBoostAndShakesTheCameraOnlyWithAShakeDuration) {
    struct Case {
        float shakeDuration;
        float expectedShake;
    };
    // A duration of zero and a negative one must both leave the shake timer at 0.
    for (const Case c : {Case{0.5f, 0.5f}, Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.shakeDuration);
        Kart& kart = MakeDriver("Blaze", {0, kRadius, 0});
        Steps(1);
        BoostAbility boost;
        boost.boostTime = 2;
        boost.boostModifier = 5;
        boost.shakeDuration = c.shakeDuration;
        boost.shakeStrength = 3;
        boost.UseAbility(kart);
        EXPECT_FLOAT_EQ(Driving(kart).boostTime(), 2);
        EXPECT_NEAR(shake->shakeTimer(), c.expectedShake, 1e-5f);
        // The modifier is in force: the first step adds the boost push and the modifier to the speed.
        Steps(1);
        EXPECT_NEAR(Driving(kart).currentSpeed, CarControl::BOOST_SPEED_BASE + stats->acceleration.value + 5, 1e-4f);
        engine::DestroyImmediate(kart.gameObject());
        // 40 steps of 0.02 s are 0.8 s, longer than the 0.5 s shake. Otherwise the next case,
        // which expects 0, would read the rest of this one.
        Steps(40);  // the shake runs out
    }
}

TEST_F(BoostJumpThrow, JumpPlaysThePowerAtOnceAndHopsFromZeroVerticalVelocityAfterTheDelay) {
    // From 60 up, the 0.2 s of falling and the 0.1 s delay both pass well above the ground.
    Kart& kart = MakeDriver("Blaze", {0, 60, 0});
    Steps(10);  // falling
    // The fall is what tells setting from adding: a hop added to it would come out below 20.
    ASSERT_LT(Body(kart).velocity().y, -5);
    JumpAbility jump;
    jump.animationPower = 2;
    jump.jumpHeight = 20;
    jump.jumpLenght = 10;
    jump.delay = 0.1f;
    jump.UseAbility(kart);
    EXPECT_TRUE(driverAnimator->GetTrigger("Power2"));
    EXPECT_NEAR(StepsUntil([&] { return Body(kart).velocity().y > 0; }), 0.1, kStep);
    // The full height, whatever the fall, and the forward part until the next driving step rewrites it.
    EXPECT_NEAR(Body(kart).velocity().y, 20, 1e-3f);
    EXPECT_NEAR(Body(kart).velocity().z, 10, 1e-3f);
    Steps(1);
    // One step of gravity takes 75 * 0.02 = 1.5, so 18.5 is left.
    EXPECT_NEAR(Body(kart).velocity().y, 20 - 75 * 0.02f, 1e-3f);
    EXPECT_NEAR(Body(kart).velocity().z, 0, 1e-3f);
}

TEST_F(BoostJumpThrow, JumpWithoutAnimationFiresNoTriggerAndWithDelayZeroHopsOnTheNextFrame) {
    Kart& kart = MakeDriver();
    Steps(2);
    JumpAbility jump;
    jump.jumpHeight = 15;
    jump.UseAbility(kart);
    EXPECT_FALSE(driverAnimator->GetTrigger("Power-1"));
    EXPECT_NEAR(Body(kart).velocity().y, 0, 0.01f);  // not during the use
    Steps(1);
    EXPECT_NEAR(Body(kart).velocity().y, 15, 1e-3f);
}

TEST_F(BoostJumpThrow, JumpWithStopVelocityStopsTheKartDeadAndAHeldThrottleSpeedsItUpBeforeTheHop) {
    Kart& kart = MakeDriver();
    // The throttle is not released again, so the kart gathers speed anew during the jump's delay.
    Driving(kart).Accelerate(1);
    Steps(60);
    ASSERT_GT(Driving(kart).currentSpeed, 30);
    // Gives the stop a spin to clear; without it the angular check below could pass on a kart that
    // never turned.
    Body(kart).SetAngularVelocity({0, 1, 0});
    JumpAbility jump;
    jump.jumpHeight = 15;
    jump.delay = 0.5f;
    jump.stopVelocity = true;
    jump.UseAbility(kart);
    EXPECT_EQ(Driving(kart).currentSpeed, 0);
    EXPECT_EQ(Body(kart).velocity(), Vec3(0.0f));
    EXPECT_EQ(Body(kart).angularVelocity(), Vec3(0.0f));
    // Waiting for more than 1 keeps small vertical movement on the ground from passing for the
    // hop.
    EXPECT_NEAR(StepsUntil([&] { return Body(kart).velocity().y > 1; }), 0.5, kStep);
    EXPECT_NEAR(Body(kart).velocity().y, 15, 1e-3f);
    EXPECT_GT(Driving(kart).currentSpeed, 10);
}

// The throws use the game's own fish template; one physics step after the throw its velocity is what the
// forces gave it (force x step / mass) plus one step of gravity.
class Throws : public testsupport::AbilityRig {
protected:
    void SetUp() override {
        AbilityRig::SetUp();
        item = engine::Resources::Load<engine::ObjectTemplate>("Items/Fish");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `item`
        // without checking it.
        ASSERT_NE(item, nullptr);
        ability.animationPower = 3;
        ability.objectToThrow = item;
        // The four forces differ so that the resulting velocity tells which one was used. For a
        // body of mass 1, a step of 0.02 s turns 1000 into 20 and 200 into 4.
        ability.forceForward = 1000;
        ability.forceUp = 500;
        ability.forceForwardGravityChange = 200;
        ability.forceUpGravityChange = 100;
        ability.delay = 0.1f;
    }
    // The kart faces +x; returns the thrown object once it has had its first physics step.
    engine::GameObject& ThrowFrom(Kart& kart) {
        ability.UseAbility(kart);
        EXPECT_TRUE(driverAnimator->GetTrigger("Power3"));
        // The map must be empty before a throw, because the first child to appear is taken for the
        // thrown object.
        EXPECT_EQ(map->transform().childCount(), 0);
        EXPECT_NEAR(StepsUntil([&] { return map->transform().childCount() > 0; }), 0.1, kStep);
        EXPECT_EQ(map->transform().childCount(), 1);
        // Positions and rotation are read before the extra step, which moves both the kart and the
        // thrown object.
        kartAtThrow = kart.transform().position();
        engine::GameObject& thrown = map->transform().GetChild(0)->gameObject();
        spawnedAt = thrown.transform().position();
        spawnedRotation = thrown.transform().rotation();
        Steps(1);
        return thrown;
    }

    const engine::ObjectTemplate* item = nullptr;
    ThrowAbility ability;
    Vec3 spawnedAt{0.0f};
    Vec3 kartAtThrow{0.0f};
    engine::Quat spawnedRotation{1, 0, 0, 0};
};

TEST_F(Throws, TheForcesFollowTheGravityAndABoostDoublesOnlyTheForwardOne) {
    struct Case {
        const char* what;
        Vec3 gravity;
        bool boosting;
        float forward, up;
    };
    // In the boosting case under normal gravity the forward speed is 2000 * 0.02 = 40 and the
    // upward one 500 * 0.02 - 75 * 0.02 = 8.5. The last row shows that a difference of 0.001
    // already counts as changed gravity.
    const Case cases[] = {
        {"normal gravity", kNormal, false, 1000, 500},
        {"normal gravity, boosting", kNormal, true, 2000, 500},
        {"changed gravity", {0, -15, 0}, false, 200, 100},
        {"changed gravity, boosting", {0, -15, 0}, true, 400, 100},
        {"gravity a hair off the normal one", {0, -75.001f, 0}, false, 200, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Physics::SetGravity(c.gravity);
        Kart& kart = MakeDriver("Blaze", {0, kRadius, 0});
        // Turned to face +x, so a throw along the world's z axis instead of the kart's forward
        // would be caught.
        kart.transform().SetEulerAngles({0, 90, 0});
        Steps(1);
        // The boost has to be still running when the throw leaves, 0.1 s later.
        if (c.boosting) Driving(kart).Boost(5, 0);
        engine::GameObject& thrown = ThrowFrom(kart);
        EXPECT_NEAR(glm::distance(spawnedAt, kartAtThrow + Vec3(0, 2, 0)), 0, 1e-4f);
        EXPECT_GT(glm::dot(spawnedRotation * Vec3(0, 0, 1), Vec3(1, 0, 0)), 0.999f);
        const Vec3 v = thrown.GetComponent<engine::Rigidbody>()->velocity();
        EXPECT_NEAR(v.x, c.forward * 0.02f, 1e-2f);
        EXPECT_NEAR(v.y, c.up * 0.02f + c.gravity.y * 0.02f, 1e-2f);
        EXPECT_NEAR(v.z, 0, 1e-3f);
        engine::DestroyImmediate(thrown);
        engine::DestroyImmediate(kart.gameObject());
        // MakeDriver sets the player's kart only when there is none, so it is cleared for the next
        // case's kart to take its place.
        player->playerKart = nullptr;
    }
}

TEST_F(Throws, AThrowWithoutATemplateOrABodyWarnsAndThrowsNothing) {
    Kart& kart = MakeDriver();
    Steps(1);
    ability.objectToThrow = nullptr;
    ability.delay = 0;
    ability.UseAbility(kart);
    Steps(2);
    EXPECT_EQ(map->transform().childCount(), 0);
    EXPECT_EQ(log.Count("[Abilities]", engine::LogLevel::Warning), 1);
}

TEST_F(Throws, AThrowIsLostWithItsKart) {
    Kart& kart = MakeDriver();
    Steps(1);
    ability.UseAbility(kart);
    // The kart goes while the 0.1 s delay is still pending. The 10 steps, 0.2 s, run past the due
    // time, so an empty map means the throw was dropped and not just late.
    engine::Destroy(kart.gameObject());
    Steps(10);
    EXPECT_EQ(map->transform().childCount(), 0);
}

}  // namespace
