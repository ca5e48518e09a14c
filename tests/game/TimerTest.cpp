/*
 * Drives a timer component through engine frames and compares its two counters, the current time
 * and the total. The tests start it, then freeze, disable or reset it, and check which counter
 * moves.
 */
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/Timer.h"
#include "support/RuntimeFixture.h"

namespace {

class TimerTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        timer = &engine::GameObject::Create("Clock").AddComponent<Timer>();
    }
    Timer* timer = nullptr;
};

TEST_F(TimerTest, StandsStillUntilStartedThenCountsGameTimeInBothCounters) {
    Frames(10);
    EXPECT_EQ(timer->currentTime(), 0.f);
    EXPECT_EQ(timer->totaltime(), 0.f);

    timer->StartTimer();
    const double before = engine::Time::timeAsDouble();
    Frames(30);
    const double elapsed = engine::Time::timeAsDouble() - before;
    // The tolerance leaves room for rounding, as the timer returns floats while the engine clock
    // is read as a double.
    EXPECT_NEAR(timer->currentTime(), elapsed, 1e-4);
    EXPECT_FLOAT_EQ(timer->currentTime(), timer->totaltime());
}

TEST_F(TimerTest, FreezesWhileTheTimeScaleIsZeroAndWhenDisabled) {
    timer->StartTimer();
    Frames(15);
    const float running = timer->totaltime();
    engine::Time::SetTimeScale(0);
    Frames(15);
    EXPECT_EQ(timer->totaltime(), running);
    engine::Time::SetTimeScale(1);

    timer->SetEnabled(false);
    Frames(15);
    EXPECT_EQ(timer->totaltime(), running);
    EXPECT_EQ(timer->currentTime(), running);
}

TEST_F(TimerTest, ResetCurrentTimerZeroesTheShownTimeAndKeepsTheRaceTime) {
    timer->StartTimer();
    Frames(30);
    const float total = timer->totaltime();

    timer->ResetCurrentTimer(true);
    EXPECT_EQ(timer->currentTime(), 0.f);
    Frames(3);
    EXPECT_GT(timer->currentTime(), 0.f);
    EXPECT_GT(timer->totaltime(), total);

    // With false the timer also stops: the current time stays at zero and the total holds. The
    // total is read after the reset, so the check covers only the frames that follow.
    timer->ResetCurrentTimer(false);
    const float kept = timer->totaltime();
    Frames(3);
    EXPECT_EQ(timer->currentTime(), 0.f);
    EXPECT_EQ(timer->totaltime(), kept);
}

}  // namespace
