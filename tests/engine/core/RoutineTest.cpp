/*
 * Runs routines, delayed callbacks and fixed steps on a test runtime whose frames are advanced by
 * hand, and checks what has run after each stretch. The Timed component logs each step as text, so
 * a test can compare the log with the order it expects. A routine runs up to its first wait inside
 * the start call and goes on in later frames. Several tests change the time scale between
 * stretches to tell game time from real time.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

class Timed : public engine::Component {
public:
    std::vector<std::string> steps;
    engine::RoutineId routine = 0;

    // The length of steps tells how far this got: 1 while the game-time wait lasts, 2 during the
    // real-time wait, 3 at the end.
    engine::Routine Sequence(float gameSeconds, float realSeconds) {
        steps.push_back("first");
        co_await engine::WaitForSeconds(gameSeconds);
        steps.push_back("game");
        co_await engine::WaitForSecondsRealtime(realSeconds);
        steps.push_back("real");
    }
    // The wait comes before the log line, so nothing is logged inside the start call.
    engine::Routine Child() {
        co_await engine::NextFrame();
        steps.push_back("child");
    }
    engine::Routine Parent() {
        co_await Child();
        steps.push_back("parent");
    }
    // Values held across a wait, so they live in the routine's frame: N sets its size.
    template <int N>
    engine::Routine Sum(int seed, std::vector<long>& sums) {
        // Filled before the wait and read after it, so a frame overwritten while the routine is
        // suspended shows up as a wrong sum.
        std::array<int, N> values;
        for (int i = 0; i < N; ++i) values[static_cast<size_t>(i)] = seed + i;
        co_await engine::NextFrame();
        long sum = 0;
        for (int v : values) sum += v;
        sums.push_back(sum);
    }
    void Ping() { steps.push_back("ping"); }
    // Registers Ping under the text that Invoke looks up; a name not registered here cannot be
    // called that way.
    static void Reflect(engine::TypeBuilder<Timed>& t) { t.Method("Ping", &Timed::Ping); }
};

ENGINE_COMPONENT(Timed, 0);

class Routines : public testsupport::RuntimeFixture {
protected:
    Timed& Make() { return engine::GameObject::Create("timed").AddComponent<Timed>(); }
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    Timed& t = Make();
    // No frame is run in this test, so "first" can only come from the start call itself.
    t.StartRoutine(t.Sequence(1, 1));
    EXPECT_EQ(t.steps, std::vector<std::string>{"first"});
}

TEST_F(Routines, GameTimeWaitsFreezeAtTimeScaleZeroRealTimeWaitsDoNot) {
    Timed& t = Make();
    t.StartRoutine(t.Sequence(0.5f, 0.5f));
    engine::Time::SetTimeScale(0);
    // Two seconds pass against a wait of half a second, but at time scale 0 game time gains
    // nothing.
    RunFor(2.0);
    EXPECT_EQ(t.steps.size(), 1u) << "game-time wait frozen";
    engine::Time::SetTimeScale(1);
    // Ends the 0.5 s game-time wait with a little to spare. The real-time wait begins only at that
    // point, so "real" is not due yet.
    RunFor(0.55);
    ASSERT_EQ(t.steps.size(), 2u);
    engine::Time::SetTimeScale(0);
    RunFor(0.6);
    EXPECT_EQ(t.steps.size(), 3u) << "real-time wait runs at time scale 0";
}

TEST_F(Routines, DeactivationAndDestructionKillRoutinesForGood) {
    Timed& t = Make();
    t.StartRoutine(t.Sequence(0.1f, 0.1f));
    // Switched off and on again with no frame between: the routine must be dropped at once, not
    // paused, or it would go on after the object is active again.
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    RunFor(1.0);
    EXPECT_EQ(t.steps.size(), 1u);
    EXPECT_EQ(runtime().scheduler().RoutineCount(), 0u);

    Timed& u = Make();
    u.StartRoutine(u.Sequence(0.1f, 0.1f));
    engine::Destroy(u.gameObject());
    // After these frames u is gone, so only the scheduler's count is read, not u.
    RunFor(1.0);
    EXPECT_EQ(runtime().scheduler().RoutineCount(), 0u);
}

TEST_F(Routines, AwaitedChildRunsBeforeParentGoesOn) {
    Timed& t = Make();
    t.StartRoutine(t.Parent());
    // One frame would end the child's wait; the others leave room for the parent to go on.
    Frames(3);
    EXPECT_EQ(t.steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Routines, FramesOfFinishedRoutinesServeLaterOnesOfEverySizeIntact) {
    Timed& t = Make();
    std::vector<long> sums, expected;
    // What Sum gives, in closed form: n times the seed plus 0 + 1 + ... + (n - 1). For seed 100
    // and n 4 that is 400 + 6 = 406.
    auto sumOf = [](int seed, int n) { return static_cast<long>(n) * seed + static_cast<long>(n) * (n - 1) / 2; };
    // More alive at once than are kept of a size, of small, middle and heap-sized frames, some ending each frame.
    for (int frame = 0; frame < 6; ++frame) {
        for (int k = 0; k < 6; ++k) {
            // Differs for each round and k, as k stays below 100, so a sum taken from another
            // routine's frame of the same size does not match.
            const int seed = frame * 100 + k;
            t.StartRoutine(t.Sum<4>(seed, sums));
            t.StartRoutine(t.Sum<60>(seed, sums));
            t.StartRoutine(t.Sum<400>(seed, sums));
            // Listed in the order of starting, so the final comparison also needs the routines to
            // go on in that order.
            expected.insert(expected.end(), {sumOf(seed, 4), sumOf(seed, 60), sumOf(seed, 400)});
        }
        Frames(1);
    }
    // Lets routines still waiting from the last round finish before the sums are compared.
    Frames(1);
    EXPECT_EQ(sums, expected);
}

TEST_F(Routines, DelayedCallbackNeverRunsInsideTheCallAndSameTimeIsFirstInFirstOut) {
    Timed& t = Make();
    std::vector<int> order;
    // Numbered by the order in which they should run, not the order of the calls: both with delay
    // 0 come before the one with 0.1 s.
    t.InvokeCallback(0, [&] { order.push_back(1); });
    t.InvokeCallback(0.1f, [&] { order.push_back(3); });
    t.InvokeCallback(0, [&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // The 0.1 s callback must not be due in the first frame but must be due by the fourth, which
    // ties this test to the fixture's frame length.
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    // One scheduled while callbacks run waits for the next frame even with delay 0.
    order.clear();
    // The outer callback schedules the inner one before it logs 4. Finding 4 alone after the frame
    // shows that 5 ran neither at once nor later in that frame.
    t.InvokeCallback(0, [&] { t.InvokeCallback(0, [&] { order.push_back(5); }); order.push_back(4); });
    Frames(1);
    EXPECT_EQ(order, std::vector<int>{4});
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{4, 5}));
}

TEST_F(Routines, DelayedCallbacksFreezeAtTimeScaleZeroAndDieWithActivity) {
    Timed& t = Make();
    int game = 0, real = 0, lost = 0;
    t.InvokeCallback(0.5f, [&] { ++game; });
    t.InvokeCallback(0.5f, [&] { ++real; }, engine::TimeKind::Real);
    engine::Time::SetTimeScale(0);
    RunFor(1.0);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    engine::Time::SetTimeScale(1);
    // The game-time callback still has its full 0.5 s to go, since the second at time scale 0 did
    // not count for it.
    RunFor(0.6);
    EXPECT_EQ(game, 1);

    t.InvokeCallback(0.1f, [&] { ++lost; });
    t.gameObject().SetActive(false);
    t.gameObject().SetActive(true);
    RunFor(1.0);
    EXPECT_EQ(lost, 0);
}

TEST_F(Routines, InvokeByNameCallsTheRegisteredOperationLater) {
    Timed& t = Make();
    t.Invoke("Ping", 0.2f);
    // An unregistered name calls nothing and leaves one error line that names it.
    t.Invoke("Missing", 0.2f);
    EXPECT_TRUE(t.steps.empty());
    RunFor(0.3);
    EXPECT_EQ(t.steps, std::vector<std::string>{"ping"});
    EXPECT_EQ(log.Count("Missing", engine::LogLevel::Error), 1);
}

TEST_F(Routines, FixedStepsFollowGameTime) {
    struct Counter : engine::Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& c = engine::GameObject::Create("c").AddComponent<Counter>();
    Frames(1);  // start
    // Taken after the first frame, so steps made while the component starts do not count.
    const int before = c.steps;
    RunFor(1.0);
    // Fifty steps in one second of game time means a fixed step of 0.02 s.
    EXPECT_EQ(c.steps - before, 50);
    engine::Time::SetTimeScale(0);
    RunFor(1.0);
    EXPECT_EQ(c.steps - before, 50);
}

}  // namespace
