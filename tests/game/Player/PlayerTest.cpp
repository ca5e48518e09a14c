/*
 * Checks how the player turns joystick reports into throttle and steering, depending on the state
 * of the race, and that both cameras are tied to the kart. Tests set the track state directly,
 * send reports with Move and read the kart's control. While the race runs a report acts at once; a
 * push made during the countdown takes effect in a later frame.
 */
#include "game/support/RaceFixture.h"

namespace {

using Action = UiJoystick::e_Action;

class PlayerTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        Frames(1);  // start steps: the player subscribes to the joystick
    }
};

TEST_F(PlayerTest, AtStartTheCameraFollowsAndLooksAtTheKart) {
    EXPECT_EQ(playerCam->follow.Get(), &kart->transform());
    EXPECT_EQ(playerCam->lookAt.Get(), &kart->transform());
    EXPECT_EQ(endingCam->follow.Get(), &kart->transform());
}

TEST_F(PlayerTest, TheJoystickDrivesTheKartWhileTheRaceRuns) {
    map->trackState = Map::TrackState::Running;
    struct Case {
        engine::Vec2 move;
        Action action;
        float throttle, steering;
    };
    // The order matters, because the cases share one kart: BEGAN expects the throttle and steering
    // left by the case before it. A push gives full throttle whatever its vertical part, and the
    // sideways part is limited to -1..1, so -2.5 steers as -1.
    const Case cases[] = {
        {{0.4f, 0.9f}, Action::EXECUTING, 1, 0.4f},
        {{-2.5f, 0.f}, Action::EXECUTING, 1, -1},
        {{3.f, -1.f}, Action::EXECUTING, 1, 1},
        {{0.7f, 0.f}, Action::BEGAN, 1, 1},  // a touch-down leaves the inputs as they were
        {{0.7f, 0.f}, Action::ENDED, 0, 0},
    };
    for (const Case& c : cases) {
        Move(c.move, c.action);
        EXPECT_EQ(control->throttle(), c.throttle) << c.move.x;
        EXPECT_FLOAT_EQ(control->steering(), c.steering) << c.move.x;
    }
}

TEST_F(PlayerTest, TheJoystickDoesNothingBeforeTheStartOrAfterTheFinish) {
    for (Map::TrackState state : {Map::TrackState::Beginning, Map::TrackState::Ended}) {
        map->trackState = state;
        Move({0.5f, 0.5f}, Action::EXECUTING);
        EXPECT_EQ(control->throttle(), 0.f);
        EXPECT_EQ(control->steering(), 0.f);
    }
}

TEST_F(PlayerTest, APushHeldThroughTheCountdownDrivesAtTheStart) {
    map->trackState = Map::TrackState::Beginning;
    Frames(1);
    Move({-0.5f, 0.5f}, Action::EXECUTING);
    Frames(1);
    EXPECT_EQ(control->throttle(), 0.f);
    map->trackState = Map::TrackState::Running;
    // No new report is sent here. A finger that stays put sends none, so the push from the
    // countdown must be remembered and applied once the race runs.
    Frames(1);
    EXPECT_EQ(control->throttle(), 1.f);
    EXPECT_FLOAT_EQ(control->steering(), -0.5f);

    // Let go before the start: nothing is applied.
    Move({0.f, 0.f}, Action::ENDED);
    map->trackState = Map::TrackState::Beginning;
    Frames(1);
    Move({0.5f, 0.5f}, Action::EXECUTING);
    // The release comes before the start and must cancel the remembered push, or the kart would
    // set off with no finger down.
    Move({0.5f, 0.5f}, Action::ENDED);
    map->trackState = Map::TrackState::Running;
    Frames(1);
    EXPECT_EQ(control->throttle(), 0.f);
}

}  // namespace
