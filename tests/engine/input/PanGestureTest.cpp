/*
 * Feeds hand-made pointer events to a host and checks which states its pan gesture reports, at
 * which focus points. In the fixture, SetUp registers the gesture and a listener that writes each
 * state change into a text log; Send delivers one event and the tests compare the log afterwards.
 * The lifetime tests build their own host to cover destroying gestures and removing listeners,
 * some of it while an event is being handled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/PanGesture.h"

namespace engine {
namespace {

using Phase = PointerEvent::Phase;

// A host with one recorded pan gesture.
class PanGestureTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.Add(pan);
        // The focus is cut to whole numbers, so a focus of 5.7 would be logged as 5; the tests
        // keep to whole coordinates.
        pan.AddStateChangedListener([this](PanGesture& g) {
            log.push_back(std::string(ToString(g.state())) + " " + std::to_string(static_cast<int>(g.focus().x)) + "," +
                          std::to_string(static_cast<int>(g.focus().y)));
        });
    }
    void Send(Phase phase, float x, float y, int id = 0) { host.HandlePointer({id, phase, {x, y}}); }

    // Declared before the gesture and so destroyed after it: a gesture that leaves its host on
    // destruction still finds the host alive.
    GestureHost host;
    PanGesture pan;
    std::vector<std::string> log;
};

TEST_F(PanGestureTest, WithoutThresholdItBeginsOnTouchExecutesOnMovesAndEndsOnRelease) {
    Send(Phase::Down, 100, 200);
    Send(Phase::Move, 150, 200);
    Send(Phase::Move, 160, 220);
    Send(Phase::Up, 160, 220);
    EXPECT_EQ(log, (std::vector<std::string>{"Began 100,200", "Executing 150,200", "Executing 160,220", "Ended 160,220"}));
    // Ended is seen only by the listener; once the release has been handled the state is Possible
    // again. The translation stays readable: 160 - 100 = 60 and 220 - 200 = 20.
    EXPECT_EQ(pan.state(), GestureState::Possible);
    EXPECT_EQ(pan.translation(), glm::vec2(60, 20));
}

TEST_F(PanGestureTest, ThresholdHoldsTheBeginUntilTheTouchHasMovedFarEnough) {
    pan.SetThreshold(20.0f);
    Send(Phase::Down, 0, 0);
    Send(Phase::Move, 10, 10);  // about 14 px
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pan.state(), GestureState::Possible);
    // The distance counts from the touch-down point, not from the last event: this step alone is
    // 10 px, yet the pan begins, and at 20,10 rather than at 0,0.
    Send(Phase::Move, 20, 10);  // about 22 px
    Send(Phase::Move, 30, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"Began 20,10", "Executing 30,10"}));
}

TEST_F(PanGestureTest, TouchThatNeverMovedFarEnoughEndsSilently) {
    pan.SetThreshold(50.0f);
    Send(Phase::Down, 0, 0);
    Send(Phase::Move, 5, 0);
    // Only 5 of the 50 px were covered, so nothing began and the release has nothing to end or
    // cancel.
    Send(Phase::Up, 5, 0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pan.state(), GestureState::Possible);
}

TEST_F(PanGestureTest, ReleaseWithoutTouchAndSecondFingerAreIgnored) {
    Send(Phase::Up, 5, 5);
    EXPECT_TRUE(log.empty());
    Send(Phase::Down, 10, 10, 0);
    Send(Phase::Down, 90, 90, 1);
    // Finger 0 owns the pan, so the moves and the release of finger 1 neither shift the focus nor
    // end it.
    Send(Phase::Move, 95, 95, 1);
    Send(Phase::Up, 95, 95, 1);
    Send(Phase::Move, 20, 10, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Began 10,10", "Executing 20,10"}));
}

TEST_F(PanGestureTest, CutOffTouchIsCancelled) {
    Send(Phase::Down, 10, 10);
    Send(Phase::Cancel, 10, 10);
    EXPECT_EQ(log.back(), "Cancelled 10,10");
    EXPECT_EQ(pan.state(), GestureState::Possible);
}

TEST_F(PanGestureTest, TouchClaimedByTheUiStartsNoPanUntilReleased) {
    // The UI owns the lower-left corner (say, an ability button).
    host.SetPointerClaim([](const PointerEvent& e) { return e.position.x < 100 && e.position.y < 100; });
    Send(Phase::Down, 50, 50);
    // The claim is settled at touch-down. This point lies outside the claimed corner, but the
    // touch stays claimed until its release.
    Send(Phase::Move, 400, 400);  // dragged off the button: still the UI's touch
    Send(Phase::Up, 400, 400);
    EXPECT_TRUE(log.empty());
    Send(Phase::Down, 300, 300);
    EXPECT_EQ(log, (std::vector<std::string>{"Began 300,300"}));
}

TEST_F(PanGestureTest, SceneUnloadResetsRemovesOrKeepsAsSet) {
    struct Case {
        GestureHost::SceneUnloadAction action;
        GestureState stateAfter;
        bool registered;
    };
    const Case cases[] = {
        {GestureHost::SceneUnloadAction::ResetGestureState, GestureState::Possible, true},
        {GestureHost::SceneUnloadAction::DoNothing, GestureState::Executing, true},
        {GestureHost::SceneUnloadAction::RemoveGestures, GestureState::Executing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        host.Add(pan);
        // The DoNothing row leaves the pan Executing with its touch still down; without this reset
        // the next row would start from that state.
        pan.Reset();
        host.SetSceneUnloadAction(c.action);
        Send(Phase::Down, 0, 0);
        // Brings the pan to Executing, so that a reset (Possible) can be told from a state left
        // alone.
        Send(Phase::Move, 10, 0);
        host.OnSceneUnloaded();
        EXPECT_EQ(pan.state(), c.stateAfter);
        EXPECT_EQ(host.Contains(pan), c.registered);
        EXPECT_EQ(pan.host() == &host, c.registered);
    }
}

TEST_F(PanGestureTest, ResetGestureTakesTheNextTouchAsANewPan) {
    Send(Phase::Down, 0, 0);
    host.OnSceneUnloaded();
    log.clear();
    // No release came for the first touch, so the same pointer id goes down twice; after the
    // unload it must still count as a new pan.
    Send(Phase::Down, 40, 40);
    EXPECT_EQ(log, (std::vector<std::string>{"Began 40,40"}));
}

TEST(PanGestureLifetime, DestroyedGestureLeavesItsHost) {
    GestureHost host;
    {
        PanGesture pan;
        host.Add(pan);
        EXPECT_EQ(host.gestureCount(), 1u);
    }
    EXPECT_EQ(host.gestureCount(), 0u);
    host.HandlePointer({0, Phase::Down, {1, 1}});  // nothing dangling to reach
}

TEST(PanGestureLifetime, ListenerMayDestroyTheGestureOrAddAnother) {
    GestureHost host;
    auto first = std::make_unique<PanGesture>();
    PanGesture later;
    int laterCalls = 0;
    later.AddStateChangedListener([&](PanGesture&) { ++laterCalls; });
    host.Add(*first);
    // Changes the host's gestures from inside the host's own step. The reset comes last, so the
    // listener uses none of its captures after destroying the gesture that called it.
    first->AddStateChangedListener([&](PanGesture&) {
        host.Add(later);
        first.reset();
    });
    host.HandlePointer({0, Phase::Down, {1, 1}});
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(laterCalls, 0);  // added during the step: hears the next one
    EXPECT_EQ(host.gestureCount(), 1u);
    // The later gesture never saw this touch go down, so the release tells it nothing; the one
    // call counted below comes from the next touch.
    host.HandlePointer({0, Phase::Up, {1, 1}});
    host.HandlePointer({0, Phase::Down, {2, 2}});
    EXPECT_EQ(laterCalls, 1);
}

TEST(PanGestureLifetime, RemovedListenerHearsNothingMore) {
    GestureHost host;
    PanGesture pan;
    host.Add(pan);
    int calls = 0;
    const int id = pan.AddStateChangedListener([&](PanGesture&) { ++calls; });
    host.HandlePointer({0, Phase::Down, {1, 1}});
    pan.RemoveStateChangedListener(id);
    // This release would report Ended; the count stays at the 1 from Began.
    host.HandlePointer({0, Phase::Up, {1, 1}});
    EXPECT_EQ(calls, 1);
}

TEST(PanGestureLifetime, HostFedByInputPointerSteps) {
    Input input;
    GestureHost host;
    PanGesture pan;
    host.Add(pan);
    std::vector<GestureState> states;
    pan.AddStateChangedListener([&](PanGesture& g) { states.push_back(g.state()); });
    input.NextFrame();
    input.InjectPointerMove({5, 5});  // hover: no touch
    input.InjectPointerDown({10, 10});
    input.InjectPointerMove({20, 10});
    host.Process(input.pointerEvents());
    // Starts a new batch of events. Were the first ones still in it, Began and Executing would be
    // reported again before Ended.
    input.NextFrame();
    input.InjectPointerUp({20, 10});
    host.Process(input.pointerEvents());
    EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Executing, GestureState::Ended}));
}

}  // namespace
}  // namespace engine
