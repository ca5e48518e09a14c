/*
 * Uses the fly, glider and water abilities, which change the gravity of the whole physics world
 * for a while, and follows that gravity and the kart's velocity step by step. Most tests put the
 * kart high in the air, so that no contact with the ground disturbs the numbers. Because the
 * gravity is one shared value, which an ability saves when it starts and writes back when it ends,
 * the order of starts and ends matters. Tests with two abilities, or with an end before its start,
 * pin that order down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/DataAssets/Abilities/AbilityRig.h"
#include "game/DataAssets/Abilities/FlyAbility.h"
#include "game/DataAssets/Abilities/GliderAbility.h"
#include "game/DataAssets/Abilities/ThrowAbility.h"
#include "game/DataAssets/Abilities/WaterAbility.h"
#include "game/Water.h"

namespace {

using engine::Vec3;

class GravityAbilities : public testsupport::AbilityRig {
protected:
    // A kart high in the air, so nothing it does in a few seconds touches the ground.
    Kart& Flyer() {
        Kart& kart = MakeDriver("Blaze", {0, 200, 0});
        Steps(1);
        return kart;
    }
    float Vy(Kart& kart) { return Body(kart).velocity().y; }
};

TEST_F(GravityAbilities, FlyWithLowGravityHopsThreeTimesUnderAFifthOfTheGravityThenRestoresIt) {
    Kart& kart = Flyer();
    FlyAbility fly;
    fly.animationPower = 1;
    fly.jumpHeight = 10;
    fly.delayStart = 0.1f;
    fly.lowGravity = true;
    // Taken before the use, since the ability's delays count from there.
    const double t0 = engine::Time::timeAsDouble();
    fly.UseAbility(kart);
    EXPECT_TRUE(driverAnimator->GetTrigger("Power1"));
    // Frame by frame: the hops (the vertical velocity is exactly the hop's), the low gravity and its end.
    std::vector<double> hops;
    // -1 stands for not seen yet; the first frame that matches fills it in and later ones leave it
    // alone.
    double lowFrom = -1, restoredAt = -1;
    float vyAtRestore = 1;
    // The gravity is due back at 0.1 + 3 * 0.25 = 0.85 s. The remaining 0.35 s let the kart fall
    // again, which the last check needs.
    while (engine::Time::timeAsDouble() < t0 + 1.2) {
        Steps(1);
        const double t = engine::Time::timeAsDouble() - t0;
        // A hop is counted once: a frame later the velocity is already 10 - 15 * 0.02 = 9.7.
        if (std::abs(Vy(kart) - 10) < 1e-3f) hops.push_back(t);
        if (lowFrom < 0 && Gravity() == Vec3(0, -15, 0)) lowFrom = t;
        if (lowFrom >= 0 && restoredAt < 0 && Gravity() == kNormal) {
            restoredAt = t;
            vyAtRestore = Vy(kart);
        }
        // Worked out after this frame's changes are noted, so it is right on the frames where the
        // gravity switches too. A third value, or a second low phase, fails the check.
        const bool low = lowFrom >= 0 && restoredAt < 0;
        ASSERT_EQ(Gravity(), low ? Vec3(0, -15, 0) : kNormal) << t;
    }
    ASSERT_EQ(hops.size(), 3u);
    EXPECT_NEAR(hops[0], 0.1, kStep);
    EXPECT_NEAR(hops[1] - hops[0], 0.25, kStep);
    EXPECT_NEAR(hops[2] - hops[1], 0.25, kStep);
    EXPECT_EQ(lowFrom, hops[0]);
    // Both ends of the interval may come up to a step late, hence two steps of tolerance.
    EXPECT_NEAR(restoredAt - hops[0], 0.75, 2 * kStep);
    // The last step cuts the vertical velocity once more.
    EXPECT_NEAR(vyAtRestore, 0, 1e-3f);
    EXPECT_LT(Vy(kart), -5);
}

TEST_F(GravityAbilities, FlyWithoutLowGravityNeverTouchesTheGravityAndWithNoHopsOnlyCutsTheVerticalVelocity) {
    struct Case {
        int jumpNb;
        bool lowGravity;
        float vyAtStart;  // right after the first step
    };
    // With 0 or -1 hops the gravity must stay normal even when `lowGravity` is set; the first step
    // then just sets the vertical velocity to 0.
    for (const Case c : {Case{3, false, 10}, Case{0, false, 0}, Case{0, true, 0}, Case{-1, true, 0}}) {
        SCOPED_TRACE(testing::Message() << c.jumpNb << " hops, low gravity " << c.lowGravity);
        Kart& kart = Flyer();
        Steps(5);  // falling
        FlyAbility fly;
        fly.jumpHeight = 10;
        fly.jumpNb = c.jumpNb;
        fly.lowGravity = c.lowGravity;
        fly.delayStart = 0.1f;
        fly.UseAbility(kart);
        // The kart is falling, so only the ability can bring its vertical velocity to 0 or 10.
        EXPECT_NEAR(StepsUntil([&] { return std::abs(Vy(kart) - c.vyAtStart) < 1e-3f; }, 1), 0.1, kStep);
        // 50 steps are 1 s, more than the 0.75 s that three hops take, so a gravity change at any
        // of them would be seen.
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(Gravity(), kNormal);
            Steps(1);
        }
        engine::DestroyImmediate(kart.gameObject());
    }
}

TEST_F(GravityAbilities, GliderBoostsAndLightensTheGravityFromItsDelayToItsDuration) {
    Kart& kart = Flyer();
    // A kart already falling shows whether the hop is added to the velocity or replaces it.
    Body(kart).SetVelocity({0, -20, 0});
    GliderAbility glider;
    glider.animationPower = 4;
    glider.delay = 0.2f;
    glider.duration = 1;
    glider.jumpHeight = 10;
    glider.boostTime = 0.5f;
    glider.boostModifier = 2;
    const double t0 = engine::Time::timeAsDouble();
    glider.UseAbility(kart);
    EXPECT_TRUE(driverAnimator->GetTrigger("Power4"));
    float before = Vy(kart);
    // `before` ends up as the velocity one frame before the glide starts, and the time limit ends
    // the loop if it never does.
    while (Gravity() == kNormal && engine::Time::timeAsDouble() < t0 + 1) {
        before = Vy(kart);
        Steps(1);
    }
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 0.2, kStep);
    EXPECT_EQ(Gravity(), Vec3(0, -15, 0));
    EXPECT_FLOAT_EQ(Driving(kart).boostTime(), 0.5f);
    // The glider's hop adds to the vertical velocity the kart has (after this frame's step of gravity).
    EXPECT_NEAR(Vy(kart), before - 75 * 0.02f + 10, 1e-3f);
    // The duration counts from the use and not from the end of the delay: 1 - 0.2 = 0.8 s of
    // glide.
    EXPECT_NEAR(StepsUntil([] { return Gravity() != Vec3(0, -15, 0); }), 0.8, 2 * kStep);
    EXPECT_EQ(Gravity(), kNormal);
}

TEST_F(GravityAbilities, GliderWithoutHeightDoesNotHop) {
    Kart& kart = Flyer();
    GliderAbility glider;
    glider.duration = 1;
    const float before = Vy(kart);
    glider.UseAbility(kart);
    Steps(1);
    EXPECT_EQ(Gravity(), Vec3(0, -15, 0));
    // The loss is 75 * 0.02 = 1.5 and not 0.3, because this frame's physics step ran before the
    // glide changed the gravity.
    EXPECT_NEAR(Vy(kart), before - 75 * 0.02f, 1e-3f);
}

TEST_F(GravityAbilities, AThrowDuringAGlideUsesTheGravityChangeForcesAndAfterItTheNormalOnes) {
    Kart& kart = MakeDriver();
    Steps(1);
    GliderAbility glider;
    glider.duration = 0.5f;
    ThrowAbility toss;
    toss.objectToThrow = engine::Resources::Load<engine::ObjectTemplate>("Items/MagicTp");
    ASSERT_NE(toss.objectToThrow, nullptr);
    toss.forceUp = 1000;
    toss.forceUpGravityChange = 100;
    auto thrownUpSpeed = [&] {
        toss.UseAbility(kart);
        Steps(2);  // the throw, then its first step
        // The newest throw is the last child; the earlier one is still in the map on the second
        // call.
        engine::Transform* thrown = map->transform().GetChild(map->transform().childCount() - 1);
        // Takes the step of gravity back out, leaving what the force gave: during the glide the
        // body moves at 2 - 0.3 = 1.7, and adding 0.3 gives 2.
        return thrown->gameObject().GetComponent<engine::Rigidbody>()->velocity().y - Gravity().y * 0.02f;
    };
    glider.UseAbility(kart);
    Steps(1);
    EXPECT_NEAR(thrownUpSpeed(), 100 * 0.02f, 1e-2f);
    // 30 steps are 0.6 s, past the glide's 0.5 s, so the normal gravity is back.
    Steps(30);
    ASSERT_EQ(Gravity(), kNormal);
    EXPECT_NEAR(thrownUpSpeed(), 1000 * 0.02f, 1e-2f);
}

TEST_F(GravityAbilities, AGliderWhoseEndComesFirstDoesNotWriteAStaleGravity) {
    Kart& kart = Flyer();
    GliderAbility glider;
    glider.delay = 0.5f;
    glider.duration = 0.2f;
    // The end is due at 0.2 s and the start at 0.5 s, so at the end there is no saved gravity to
    // write back yet.
    glider.UseAbility(kart);
    RunFor(0.3, 0.02);
    EXPECT_EQ(Gravity(), kNormal);  // not the asset's unset saved gravity (zero)
    RunFor(0.3, 0.02);
    EXPECT_EQ(Gravity(), Vec3(0, -15, 0));  // the glide that nothing ends
}

class WaterUse : public GravityAbilities {
protected:
    void SetUp() override {
        GravityAbilities::SetUp();
        engine::GameObject& go = engine::GameObject::Create("WaterBody");
        // Placed before Water is added, so that Water finds kBase whenever it takes its base
        // position.
        go.transform().SetPosition(kBase);
        collider = &go.AddComponent<engine::BoxCollider>();
        collider->SetSize({10, 1, 10});
        // The collider starts disabled because the tests take its switching on as the start of the
        // rise.
        collider->SetEnabled(false);
        water = &go.AddComponent<Water>();
        ability.animationPower = 5;
        ability.delay = 0.1f;
        ability.duration = 1;
    }
    static constexpr Vec3 kBase{0, -40, 0};
    engine::BoxCollider* collider = nullptr;
    Water* water = nullptr;
    WaterAbility ability;
};

TEST_F(WaterUse, TheWaterRisesUnderTheFloatingKartThenGoesBackToWhereItWas) {
    EXPECT_EQ(water->posBase(), kBase);
    Kart& kart = Flyer();
    // Gives the kart a horizontal speed, so the rise has something to keep while it cuts the
    // vertical one.
    Driving(kart).currentSpeed = 30;
    Steps(5);
    const double t0 = engine::Time::timeAsDouble();
    ability.UseAbility(kart);
    EXPECT_TRUE(driverAnimator->GetTrigger("Power5"));
    EXPECT_NEAR(StepsUntil([&] { return collider->enabled(); }), 0.1, kStep);
    // The rise: collider on, no gravity, the vertical velocity cut and the horizontal one kept.
    EXPECT_EQ(Gravity(), Vec3(0.0f));
    EXPECT_NEAR(Vy(kart), 0, 1e-4f);
    EXPECT_GT(Body(kart).velocity().z, 20);
    EXPECT_NEAR(Body(kart).velocity().z, Driving(kart).currentSpeed, 1e-3f);
    // The goal is fixed when the rise starts, 15 below the kart at that moment. The kart moves on
    // during the 0.3 s, and the water does not follow it.
    const Vec3 target = kart.transform().position() + Vec3(0, -15, 0);
    EXPECT_NEAR(StepsUntil([] { return Gravity() != Vec3(0.0f); }), 0.3, 2 * kStep);
    EXPECT_EQ(Gravity(), kNormal);
    EXPECT_NEAR(glm::distance(water->transform().position(), target), 0, 1e-3f);
    // The kart floated during the rise.
    EXPECT_NEAR(Vy(kart), 0, 1e-4f);
    // The descent from the duration on, 2 seconds back to the base, then the collider goes off.
    EXPECT_TRUE(collider->enabled());
    StepsUntil([&] { return !collider->enabled(); });
    // 1 s of duration and 2 s of descent, both counted in game time from the use; each late stage
    // may add a step.
    EXPECT_NEAR(engine::Time::timeAsDouble() - t0, 3, 3 * kStep);
    EXPECT_NEAR(glm::distance(water->transform().position(), kBase), 0, 1e-3f);
}

TEST_F(WaterUse, WithoutAnActiveWaterBodyTheUseWarnsAndChangesNothing) {
    water->gameObject().SetActive(false);
    Kart& kart = Flyer();
    ability.UseAbility(kart);
    EXPECT_EQ(log.Count("no water body", engine::LogLevel::Warning), 1);
    // 2 s go past both the delay and the duration, so a late change would still show.
    RunFor(2, 0.02);
    EXPECT_EQ(Gravity(), kNormal);
    EXPECT_FALSE(collider->enabled());
}

TEST_F(WaterUse, ARiseDuringAGlideSavesTheGlidersGravityAndTheLastRestoreWins) {
    Kart& kart = Flyer();
    GliderAbility glider;
    // The glide ends 0.2 s after its use, while the rise runs from about 0.12 s to 0.42 s. The
    // gravity therefore goes -15, 0, -75 and then -15 again.
    glider.duration = 0.2f;
    glider.gravityValue = {0, -15, 0};
    ability.delay = 0.1f;
    ability.duration = 1;
    glider.UseAbility(kart);
    Steps(1);
    ASSERT_EQ(Gravity(), Vec3(0, -15, 0));
    ability.UseAbility(kart);
    // The rise has to start while the glide is on, since that is when it saves the -15.
    StepsUntil([] { return Gravity() == Vec3(0.0f); }, 0.5);
    ASSERT_EQ(Gravity(), Vec3(0.0f));
    // The glide ends during the rise and writes the gravity from before the glide...
    StepsUntil([] { return Gravity() == kNormal; });
    // ...then the rise ends and writes back the glide's gravity it saved.
    StepsUntil([] { return Gravity() != kNormal; });
    EXPECT_EQ(Gravity(), Vec3(0, -15, 0));
}

}  // namespace
