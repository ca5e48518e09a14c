/*
 * Checks two small components by running engine frames: a rule that switches its object on or off
 * by A/B test membership, and a spinner that turns its object with a tween. The first group stores
 * the configured samples and the player's sample, builds the hub, then runs frames and reads the
 * active state. The second builds spinners through one helper, advances time, and reads back the
 * yaw and the number of live tweens.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Maths.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Utils/ActivateOnAbTest.h"
#include "game/Utils/InfiniteSpin.h"
#include "velkit/HubFixture.h"

namespace {

using ActivateOnAbTestRule = testsupport::HubFixture;

TEST_F(ActivateOnAbTestRule, ObjectIsActiveExactlyWhenMembershipMatches) {
    struct Case {
        const char* abTestName;
        bool enableOnAbActive;
        bool startActive;
        bool expectedActive;
    };
    // The player's sample is 1-fast.
    for (const Case c : {Case{"fast", true, true, true}, Case{"fast", false, true, false},
                         Case{"slow", false, true, true}, Case{"slow", true, true, false},
                         Case{"", false, true, true}, Case{"", true, false, false}}) {
        // Each case starts from a reset runtime, so neither the objects nor the hub of the case
        // before can decide its result.
        runtime().Reset();
        config->ABSamples = {"fast", "slow"};
        store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
        MakeHub();
        engine::GameObject& parent = engine::GameObject::Create("Parent");
        engine::GameObject& go = engine::GameObject::Create("Switched", &parent.transform());
        auto& rule = go.AddComponent<ActivateOnAbTest>();
        rule.abTestName = c.abTestName;
        rule.enableOnAbActive = c.enableOnAbActive;
        // An object inactive in the scene never starts, so the rule never runs: its parent holds it off.
        parent.SetActive(c.startActive);
        Frames(2);
        EXPECT_EQ(go.activeInHierarchy(), c.expectedActive)
            << "'" << c.abTestName << "' enableOnAbActive " << c.enableOnAbActive;
    }
}

TEST_F(ActivateOnAbTestRule, RunsOnceAtStartOnly) {
    config->ABSamples = {"fast"};
    store().SetString("ZD_PLAYER_SAMPLE1", "1-fast");
    MakeHub();
    engine::GameObject& go = engine::GameObject::Create("Switched");
    auto& rule = go.AddComponent<ActivateOnAbTest>();
    rule.abTestName = "fast";
    rule.enableOnAbActive = false;
    Frames(1);
    EXPECT_FALSE(go.activeSelf());
    // Switched back on by hand, the object must stay on. A rule that ran at each activation would
    // turn it off again within these frames.
    go.SetActive(true);
    Frames(3);
    EXPECT_TRUE(go.activeSelf());
}

class Spin : public testsupport::RuntimeFixture {
protected:
    // Builds the object inactive and activates it last, so the spinner comes alive with its speed
    // and direction already set.
    InfiniteSpin& MakeSpinner(float degreesPerSecond, engine::Vec3 direction) {
        engine::GameObject& go = engine::GameObject::Create("Coin");
        go.SetActive(false);
        auto& spin = go.AddComponent<InfiniteSpin>();
        spin.degreesPerSecond = degreesPerSecond;
        spin.spinDirection = direction;
        go.SetActive(true);
        return spin;
    }
    // The turn about local up, in degrees [0, 360).
    static float Yaw(const engine::Transform& t) {
        // Turns the forward axis by the rotation and measures its angle in the XZ plane: forward
        // ending on +X gives atan2(1, 0), which is 90 degrees.
        const engine::Vec3 f = t.localRotation() * engine::Vec3(0, 0, 1);
        float yaw = std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
        // The small margin keeps rounding noise at zero from reading as nearly 360: -0.005 stays
        // as it is, while -90 becomes 270.
        return yaw < -0.01f ? yaw + 360.0f : yaw;
    }
};

TEST_F(Spin, TurnsOnceAboutItsLocalUpAxisEveryFourSecondsAtNinetyDegrees) {
    InfiniteSpin& spin = MakeSpinner(90, {0, 1, 0});
    EXPECT_FLOAT_EQ(Yaw(spin.transform()), 0);
    RunFor(1);
    EXPECT_NEAR(Yaw(spin.transform()), 90, 0.5f);
    RunFor(1);
    EXPECT_NEAR(Yaw(spin.transform()), 180, 0.5f);
    RunFor(2.5);  // past one whole turn: it goes on
    // 4.5 seconds in total at 90 degrees per second make 405 degrees, which is 45 past a whole
    // turn.
    EXPECT_NEAR(Yaw(spin.transform()), 45, 0.5f);
    const engine::Vec3 up = spin.transform().localRotation() * engine::Vec3(0, 1, 0);
    EXPECT_NEAR(up.y, 1, 1e-4f);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
}

TEST_F(Spin, DisablingStopsAtTheCurrentAngleAndReEnablingStartsOneNewTween) {
    InfiniteSpin& spin = MakeSpinner(90, {0, 1, 0});
    RunFor(1);
    spin.SetEnabled(false);
    const float stopped = Yaw(spin.transform());
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    RunFor(1);
    EXPECT_FLOAT_EQ(Yaw(spin.transform()), stopped);
    spin.SetEnabled(true);
    spin.SetEnabled(false);
    spin.SetEnabled(true);
    // Off and on again twice in one frame must not stack tweens, or the spin would run at double
    // speed.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 1);
    RunFor(1);
    EXPECT_NEAR(Yaw(spin.transform()), stopped + 90, 0.5f);
}

TEST_F(Spin, NoSpeedNoTween) {
    MakeSpinner(0, {0, 1, 0});
    MakeSpinner(-10, {0, 1, 0});
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(Spin, StandsStillWhileTheTimeScaleIsZero) {
    InfiniteSpin& spin = MakeSpinner(90, {0, 1, 0});
    RunFor(0.5);
    const float before = Yaw(spin.transform());
    engine::Time::SetTimeScale(0);
    RunFor(2);
    EXPECT_FLOAT_EQ(Yaw(spin.transform()), before);
}

}  // namespace
