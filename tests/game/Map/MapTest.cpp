/*
 * Steps a map through its countdown, start and finish in fixed frames and checks when each change
 * comes. Listeners added in SetUp copy the state of the map, clock, first checkpoint and kart at
 * the moment of each event, because values read after the frames would not show which change came
 * first.
 */
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/render/RenderSettings.h"
#include "game/support/RaceFixture.h"

namespace {

class MapTest : public testsupport::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        map->onTrackStarted.AddListener([this] {
            starts.push_back(engine::Time::timeAsDouble());
            // What the race looks like to the first listener of the start.
            runningAtStart = map->trackState == Map::TrackState::Running;
            firstArmedAtStart = track->checkPoints[0]->enabled();
        });
        map->onTrackEnded.AddListener([this](float time) {
            endTimes.push_back(time);
            endedAtEnd = map->trackState == Map::TrackState::Ended;
            clockOffAtEnd = !timer->enabled();
            stopsAtEnd = control->stops;
        });
    }
    // Quarter-second frames keep the countdown's times exact.
    void Step(int frames = 1) { Frames(frames, 0.25); }

    std::vector<double> starts;
    std::vector<float> endTimes;
    bool runningAtStart = false, firstArmedAtStart = false, endedAtEnd = false, clockOffAtEnd = false;
    int stopsAtEnd = -1;
};

TEST_F(MapTest, WithoutACinematicTheCountdownStartsTwoSecondsInAndStartsTheTrackOnce) {
    Step();  // the scene's start steps
    // Step has already moved the clock by 0.25, so this goes back to the time before the first
    // frame.
    const double started = engine::Time::timeAsDouble() - 0.25;
    // Seven frames make 1.75 s since the start steps, still short of the 2-second wait; the eighth
    // makes it 2.0.
    Step(7);
    EXPECT_FALSE(countdown->HasCountdownStarted());
    Step(1);
    EXPECT_TRUE(countdown->HasCountdownStarted());
    EXPECT_EQ(map->trackState, Map::TrackState::Beginning);
    Step(20);
    ASSERT_EQ(starts.size(), 1u);
    // Events fall on frame boundaries, so the tolerance is just over one 0.25 s frame.
    EXPECT_NEAR(starts[0] - started, 2.0 + 3.0, 0.26);
    EXPECT_TRUE(runningAtStart);
    EXPECT_TRUE(firstArmedAtStart);
    EXPECT_GT(timer->currentTime(), 0.f);
}

TEST_F(MapTest, AskingForTheCountdownWhileAnotherRequestWaitsStartsOnlyOneCountdown) {
    Step();
    map->StartCountdown(0.5f);  // armed before the map's own 2-second request comes due
    // Ten seconds outlast both requests with their 3-second countdowns (0.5 + 3 and 2 + 3), so a
    // second start would have been recorded.
    Step(40);
    EXPECT_EQ(starts.size(), 1u);
    // Once the race runs nothing arms it again.
    map->StartCountdown(0);
    // Five seconds, again longer than a full countdown.
    Step(20);
    EXPECT_EQ(starts.size(), 1u);
}

TEST_F(MapTest, WithACinematicTheFogIsOffUntilItStopsThenTheCountdownFollows) {
    // Switched on first, so that finding it off later is the map's doing.
    engine::RenderSettings::SetFog(true);
    runtime().BeginCreationBatch();
    auto& intro = engine::GameObject::Create("Intro").AddComponent<engine::TimelinePlayer>();
    intro.duration = 10;
    map->introCinematic = &intro;
    runtime().EndCreationBatch();
    Step();
    EXPECT_FALSE(engine::RenderSettings::fog());
    Step(12);  // well past the 2 seconds a map without intro waits
    EXPECT_FALSE(countdown->HasCountdownStarted());
    intro.Stop();
    // Stop restores the fog within the call itself, while the countdown needs one more frame.
    EXPECT_TRUE(engine::RenderSettings::fog());
    Step(1);
    EXPECT_TRUE(countdown->HasCountdownStarted());
}

TEST_F(MapTest, TheFinishEndsTheTrackStopsTheClockAndTellsTheTimeOnce) {
    // Starts the race directly, with no countdown; the two laps below complete it.
    map->StartTrack();
    Lap();
    Lap();
    ASSERT_EQ(endTimes.size(), 1u);
    EXPECT_EQ(endTimes[0], timer->totaltime());
    EXPECT_GT(endTimes[0], 0.f);
    EXPECT_TRUE(endedAtEnd);
    EXPECT_TRUE(clockOffAtEnd);
    EXPECT_EQ(stopsAtEnd, 0);  // the kart is stopped after the listeners heard the time
    EXPECT_EQ(control->stops, 1);
    const float atFinish = timer->totaltime();
    Frames(30);
    EXPECT_EQ(timer->totaltime(), atFinish);
    EXPECT_EQ(map->trackState, Map::TrackState::Ended);
}

TEST_F(MapTest, ObjectsOfTheShorterMapAreSwitchedOffAtCreation) {
    runtime().BeginCreationBatch();
    engine::GameObject& extra = engine::GameObject::Create("Shortcut");
    engine::GameObject& host = engine::GameObject::Create("OtherMap");
    Map& other = host.AddComponent<Map>();
    // Filled before the batch ends, since the check comes right after it with no frame in between.
    other.shorterMapPlus.push_back(&extra);
    runtime().EndCreationBatch();
    EXPECT_FALSE(extra.activeSelf());
}

}  // namespace
