/*
 * Drives the race camera through boosts, shakes and the finish, and reads the outcome from the
 * fixture's cameras and noise component. Each test starts one frame after the fixture is built,
 * then moves time with `Frames`, mostly in steps of a chosen length, so that the expected values
 * can be worked out by hand.
 */
#include "engine/core/Time.h"
#include "game/support/RaceFixture.h"

namespace {

class CamTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Frames(1);
    }
};

TEST_F(CamTest, TheFieldOfViewWidensWhileTheKartBoostsAndNarrowsAfter) {
    control->SetBoost(10);
    Frames(1, 1.0 / 30);
    // Each frame closes 2.5 times the frame time of the gap.
    EXPECT_NEAR(playerCam->fieldOfView, 90 + 20 * (2.5 / 30), 0.01);
    // With the first frame that makes 61, which leave 20 * (1 - 2.5 / 30)^61 of the gap, about
    // 0.099: just inside the tolerance.
    Frames(60, 1.0 / 30);
    EXPECT_NEAR(playerCam->fieldOfView, 110, 0.1);
    control->SetBoost(-0.01f);
    Frames(90, 1.0 / 30);
    EXPECT_NEAR(playerCam->fieldOfView, 90, 0.01);

    // A long frame closes most of the gap at once (the engine caps a frame at a third of a second).
    playerCam->fieldOfView = 90;
    control->SetBoost(10);
    Frames(1, 0.5);
    EXPECT_NEAR(playerCam->fieldOfView, 90 + 20 * (2.5 / 3), 0.01);
}

TEST_F(CamTest, AShakeHoldsItsStrengthForItsDurationThenStopsAndANewOneReplacesIt) {
    cam->CamShakeGiant();
    EXPECT_EQ(noise->amplitudeGain, 5.f);
    // The shake still holds at 5 * 0.03 = 0.15 s and is over at 0.21 s.
    Frames(5, 0.03);
    EXPECT_EQ(noise->amplitudeGain, 5.f);
    Frames(2, 0.03);
    EXPECT_EQ(noise->amplitudeGain, 0.f);

    cam->CamShake(1, 3);
    Frames(3, 0.1);
    cam->CamShakeLight();
    EXPECT_EQ(noise->amplitudeGain, 0.75f);
    // The new shake's time replaces what was left of the old one and is not added to it.
    EXPECT_FLOAT_EQ(shake->shakeTimer(), 0.1f);
    Frames(4, 0.03);
    EXPECT_EQ(noise->amplitudeGain, 0.f);
}

TEST_F(CamTest, AShakeDoesNotRunOutWhileTimeStandsStill) {
    cam->CamShakeHeavy();
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(noise->amplitudeGain, 2.f);
    engine::Time::SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(noise->amplitudeGain, 0.f);
}

TEST_F(CamTest, AtTheFinishTheEndingCameraTakesOver) {
    map->StartTrack();
    Lap();
    Lap();
    EXPECT_EQ(endingCam->priority, Cam::ENDING_PRIORITY);
    EXPECT_GT(endingCam->priority, playerCam->priority);
}

}  // namespace
