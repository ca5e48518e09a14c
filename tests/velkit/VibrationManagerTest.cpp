/*
 * Drives a vibration component on a running hub and checks which preset numbers reach a recording
 * device, and in what order. SetUp puts the recorder in place before the hub is made, and TearDown
 * hands the earlier device back. Between them a test sends requests through vibration(), moves
 * game time with Step and reads the outcome from presets(). Tests that are not about locking pass
 * an interval of 0, so that one request cannot hold back the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "services/Haptics.h"
#include "services/HapticsRecorder.h"
#include "velkit/HubFixture.h"
#include "velkit/VibrationManager.h"

namespace {

// The hub with haptics allowed by the configuration and a recorder as the device.
class VibrationManagerTest : public testsupport::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        auto recorder = std::make_unique<services::HapticsRecorder>();
        haptics_ = recorder.get();
        // Ownership moves to the haptics service here; haptics_ stays a plain pointer, usable only
        // until TearDown puts the previous device back.
        previous_ = services::Haptics::SetCurrent(std::move(recorder));
        config->Vibration = true;
        ZDManager* hub = MakeHub();
        vibration_ = &hub->gameObject().AddComponent<VibrationManager>();
    }
    void TearDown() override {
        services::Haptics::SetCurrent(std::move(previous_));
        HubFixture::TearDown();
    }

    VibrationManager& vibration() { return *vibration_; }
    std::vector<int> presets() const {
        std::vector<int> ids;
        for (const auto& call : haptics_->calls()) ids.push_back(call.presetId);
        return ids;
    }
    // Frames of `seconds` of game time each.
    void Step(double seconds) { runtime().Frame(seconds); }

    services::HapticsRecorder* haptics_ = nullptr;

private:
    std::unique_ptr<services::Haptics> previous_;
    VibrationManager* vibration_ = nullptr;
};

TEST_F(VibrationManagerTest, RegistersInTheHub) {
    EXPECT_EQ(ZDManager::instance()->vibrationManager(), &vibration());
}

TEST_F(VibrationManagerTest, ReplayLockHoldsForItsIntervalAndARefusalDoesNotMoveIt) {
    Step(0.01);
    vibration().LightImpact();  // vibrates, locked for 0.03 s
    Step(0.016);
    vibration().LightImpact();  // refused
    // The calls fall at 0.010, 0.026 and 0.040 s. Had the refusal restarted the lock at 0.026, it
    // would hold until 0.056 and refuse the third call too.
    Step(0.014);
    vibration().LightImpact();  // 0.03 s after the first: vibrates, as the refusal left the lock alone
    EXPECT_EQ(presets(), (std::vector<int>{4, 4}));
}

TEST_F(VibrationManagerTest, LocksArePerPresetAndKey) {
    Step(0.01);
    vibration().LightImpact();
    vibration().MediumImpact();
    vibration().LightImpact(0.03f, "pad");
    vibration().LightImpact();
    // The constant vibration locks under the bare key, apart from every preset.
    vibration().CustomVibration(0.5f, 0.2f, 0.1f, 0.03f, "pad");
    vibration().CustomVibration(0.5f, 0.2f, 0.1f, 0.03f, "pad");
    // Six requests give four vibrations: the second plain LightImpact and the second constant
    // vibration are refused. A constant vibration has no preset and is recorded as -1.
    EXPECT_EQ(presets(), (std::vector<int>{4, 5, 4, -1}));
    EXPECT_FLOAT_EQ(haptics_->calls()[3].duration, 0.1f);
}

// No time passes between the two calls, so even the shortest lock would refuse the second.
TEST_F(VibrationManagerTest, ZeroIntervalNeverLocks) {
    vibration().SoftImpact(0);
    vibration().SoftImpact(0);
    EXPECT_EQ(presets(), (std::vector<int>{8, 8}));
}

TEST_F(VibrationManagerTest, LocksUseGameTimeAndStayWhileTimeIsFrozen) {
    Step(0.01);
    vibration().Success();
    engine::Time::SetTimeScale(0);
    // Half a second of frames at time scale 0 adds nothing to game time, so the lock taken at 0.01
    // s still holds.
    Step(0.5);
    vibration().Success();
    engine::Time::SetTimeScale(1);
    Step(0.05);
    vibration().Success();
    EXPECT_EQ(presets(), (std::vector<int>{1, 1}));
}

TEST_F(VibrationManagerTest, SmartImpactPicksByStrength) {
    vibration().SmartImpact(0.67f, 0);
    vibration().SmartImpact(0.66f, 0);
    vibration().SmartImpact(0.34f, 0);
    vibration().SmartImpact(0.33f, 0);
    // The cuts lie between 0.66 and 0.67 and between 0.33 and 0.34; a value just under a cut gets
    // the weaker preset.
    EXPECT_EQ(presets(), (std::vector<int>{6, 5, 5, 4}));
}

// One switch is the player's stored choice, the other the configuration's. Both are flipped on a
// live hub, so they have to be read at each request and not once at creation.
TEST_F(VibrationManagerTest, EitherSwitchOffSilencesEveryRequest) {
    ZDManager::instance()->dataManager()->SetVibration(false);
    vibration().HeavyImpact(0);
    ZDManager::instance()->dataManager()->SetVibration(true);
    config->Vibration = false;
    vibration().HeavyImpact(0);
    EXPECT_TRUE(presets().empty());
    config->Vibration = true;
    vibration().HeavyImpact(0);
    EXPECT_EQ(presets(), (std::vector<int>{6}));
}

}  // namespace
