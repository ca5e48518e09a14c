/*
 * Feeds finger steps, keys and stick positions to an on-screen joystick and checks the offsets and
 * phases it reports. Touches go through the shared gesture host to the joystick's pan gesture, and
 * its onMove event appends each report to the fixture's list, which the tests read back in order.
 * The desktop tests set input state instead and need a frame to pass before it takes effect.
 * Input, gesture host and screen size are global, so the fixture resets input and restores the
 * size around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/device/DeviceInfo.h"
#include "engine/input/GestureHost.h"
#include "engine/input/Input.h"
#include "engine/input/PanGesture.h"
#include "engine/ui/UiImage.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "game/Packages/UiJoystick/UiJoystickDesktopInput.h"
#include "support/RuntimeFixture.h"

namespace {

using Action = UiJoystick::e_Action;
using engine::PointerEvent;
using engine::Vec2;

// One onMove report, kept so that a test can check both the count and the order.
struct Move {
    Vec2 offset;
    Action action;
};

class UiJoystickTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::Input::Main().Reset();
        SetScreenHeight(2688);
    }
    void TearDown() override {
        // The runtime goes first; input and screen size outlive it, and a size left behind would
        // change the results of later tests.
        RuntimeFixture::TearDown();
        engine::Input::Main().Reset();
        engine::DeviceInfo::SetScreenSize(1248, 2688);
    }

    // Keeps the 1248:2688 shape, so 1344 gives a width of 624. The product comes first because
    // these are integers: 1248 / 2688 alone would be 0.
    static void SetScreenHeight(int height) { engine::DeviceInfo::SetScreenSize(height * 1248 / 2688, height); }

    // Flags and images are assigned inside the creation batch, so the joystick has them when its
    // creation steps run. The listener is added afterwards and records what is reported from then
    // on.
    UiJoystick& MakeJoystick(bool isStatic = false) {
        runtime().BeginCreationBatch();
        engine::GameObject& go = engine::GameObject::Create("Joystick");
        engine::GameObject& bg = engine::GameObject::Create("Bg", &go.transform());
        engine::GameObject& point = engine::GameObject::Create("Point", &go.transform());
        UiJoystick& joystick = go.AddComponent<UiJoystick>();
        joystick.isStatic = isStatic;
        joystick.iBg = &bg.AddComponent<engine::UiImage>();
        joystick.iPoint = &point.AddComponent<engine::UiImage>();
        runtime().EndCreationBatch();
        joystick.onMove.AddListener([this](Vec2 offset, Action action) { moves.push_back({offset, action}); });
        return joystick;
    }

    // A finger step through the engine's gesture host, as the input system hands it on.
    static void Touch(PointerEvent::Phase phase, Vec2 position) {
        engine::GestureHost::Main().HandlePointer({0, phase, position});
    }
    // Position of the movable image on the screen, with depth dropped.
    static Vec2 KnobOf(const UiJoystick& joystick) { return Vec2(joystick.iPoint->transform().position()); }

    static void ExpectOffset(const Move& move, Vec2 offset, Action action) {
        EXPECT_NEAR(move.offset.x, offset.x, 1e-4f);
        EXPECT_NEAR(move.offset.y, offset.y, 1e-4f);
        EXPECT_EQ(move.action, action);
    }

    std::vector<Move> moves;
};

TEST_F(UiJoystickTest, TouchDownBeginsAtTheFingerWithNoOffset) {
    UiJoystick& joystick = MakeJoystick();
    Touch(PointerEvent::Phase::Down, {300, 400});
    ASSERT_EQ(moves.size(), 1u);
    ExpectOffset(moves[0], {0, 0}, Action::BEGAN);
    EXPECT_EQ(KnobOf(joystick), Vec2(300, 400));
    // The base image is placed at the finger too, although its object is kept inactive.
    EXPECT_EQ(Vec2(joystick.iBg->transform().position()), Vec2(300, 400));
}

// The reach is 200 pixels on a 2688-pixel-high screen and scales with the height.
TEST_F(UiJoystickTest, OffsetIsNormalisedByTheScreenHeight) {
    struct Case {
        int screenHeight;
        Vec2 fingerMove;
        Vec2 expected;
    };
    // The reach is 200 pixels at full height and 100 at half. The same 100-pixel move is therefore
    // 100 / 200 = 0.5 in the first case and 100 / 100 = 1 in the second.
    const Case cases[] = {
        {2688, {100, 0}, {0.5f, 0}},
        {1344, {100, 0}, {1.0f, 0}},
        {2688, {0, -150}, {0, -0.75f}},
        {1344, {30, 40}, {0.3f, 0.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        // Clears the previous case's joystick, whose touch was never lifted, so that the new one
        // alone answers the next touch. The screen height is set before the new one is made.
        runtime().Reset();
        moves.clear();
        SetScreenHeight(c.screenHeight);
        MakeJoystick();
        Touch(PointerEvent::Phase::Down, {500, 500});
        Touch(PointerEvent::Phase::Move, Vec2(500, 500) + c.fingerMove);
        ASSERT_EQ(moves.size(), 2u);
        ExpectOffset(moves[1], c.expected, Action::EXECUTING);
    }
}

TEST_F(UiJoystickTest, OriginIsDraggedAlongPastTheReach) {
    UiJoystick& joystick = MakeJoystick();
    Touch(PointerEvent::Phase::Down, {100, 100});
    Touch(PointerEvent::Phase::Move, {400, 100});
    ExpectOffset(moves.back(), {1, 0}, Action::EXECUTING);
    EXPECT_EQ(KnobOf(joystick), Vec2(400, 100));
    // The finger is 300 pixels out with a reach of 200, so the origin follows to 100 + 100 = 200
    // and the offset stays at 1.
    EXPECT_NEAR(joystick.iBg->transform().position().x, 200.0f, 1e-3f);
    Touch(PointerEvent::Phase::Move, {350, 100});
    // Measured from the dragged origin: (350 - 200) / 200 = 0.75. From the first touch point it
    // would have been 1.25.
    ExpectOffset(moves.back(), {0.75f, 0}, Action::EXECUTING);
}

TEST_F(UiJoystickTest, StaticJoystickKeepsItsOriginAndReportsBeyondOne) {
    UiJoystick& joystick = MakeJoystick(true);
    Touch(PointerEvent::Phase::Down, {100, 100});
    Touch(PointerEvent::Phase::Move, {400, 100});
    // The origin stays at 100, so the offset is 300 / 200 = 1.5 and callers have to expect values
    // above 1. Only the knob is held at the reach, 100 + 200 = 300.
    ExpectOffset(moves.back(), {1.5f, 0}, Action::EXECUTING);
    EXPECT_NEAR(KnobOf(joystick).x, 300.0f, 1e-3f);
    EXPECT_EQ(Vec2(joystick.iBg->transform().position()), Vec2(100, 100));
}

TEST_F(UiJoystickTest, LiftReportsTheLastOffsetOnce) {
    MakeJoystick();
    Touch(PointerEvent::Phase::Down, {100, 100});
    Touch(PointerEvent::Phase::Move, {150, 100});
    Touch(PointerEvent::Phase::Up, {150, 100});
    ASSERT_EQ(moves.size(), 3u);
    ExpectOffset(moves[2], {0.25f, 0}, Action::ENDED);
    // The touch is already over, so a second lift must add no report.
    Touch(PointerEvent::Phase::Up, {150, 100});
    EXPECT_EQ(moves.size(), 3u);
}

TEST_F(UiJoystickTest, CutOffTouchEndsLikeALift) {
    MakeJoystick();
    Touch(PointerEvent::Phase::Down, {100, 100});
    Touch(PointerEvent::Phase::Move, {100, 200});
    // A cancelled touch still sends ENDED, with the last offset of 100 / 200 = 0.5; without it a
    // listener would go on as if the finger were down.
    Touch(PointerEvent::Phase::Cancel, {100, 200});
    ASSERT_EQ(moves.size(), 3u);
    ExpectOffset(moves[2], {0, 0.5f}, Action::ENDED);
}

TEST_F(UiJoystickTest, InactiveJoystickReportsNothing) {
    UiJoystick& joystick = MakeJoystick();
    joystick.gameObject().SetActive(false);
    Touch(PointerEvent::Phase::Down, {100, 100});
    Touch(PointerEvent::Phase::Move, {150, 100});
    Touch(PointerEvent::Phase::Up, {150, 100});
    EXPECT_TRUE(moves.empty());
}

TEST_F(UiJoystickTest, BaseImageIsNeverShown) {
    UiJoystick& joystick = MakeJoystick();
    EXPECT_FALSE(joystick.iBg->gameObject().activeSelf());
    // Shown again by hand to prove that a touch hides it too, not just the creation.
    joystick.iBg->gameObject().SetActive(true);
    Touch(PointerEvent::Phase::Down, {100, 100});
    EXPECT_FALSE(joystick.iBg->gameObject().activeSelf());
}

TEST_F(UiJoystickTest, DestroyedJoystickLeavesTheGestureHost) {
    // Taken before the joystick exists, as other gestures may be registered; the count has to
    // return to this value.
    const size_t before = engine::GestureHost::Main().gestureCount();
    UiJoystick& joystick = MakeJoystick();
    ASSERT_TRUE(engine::GestureHost::Main().Contains(*joystick.pan()));
    Touch(PointerEvent::Phase::Down, {100, 100});
    engine::DestroyImmediate(joystick.gameObject());
    EXPECT_EQ(engine::GestureHost::Main().gestureCount(), before);
    // Later steps of the same touch reach nothing (a dangling gesture would be caught by the sanitizer).
    Touch(PointerEvent::Phase::Move, {150, 100});
    Touch(PointerEvent::Phase::Up, {150, 100});
    // The one report is the touch-down: destroying the joystick in the middle of a touch sends no
    // ENDED.
    EXPECT_EQ(moves.size(), 1u);
}

// The desktop drives the same gesture: arrow keys and the left stick are a finger pushed from the joystick.
class UiJoystickDesktopInputTest : public UiJoystickTest {
protected:
    UiJoystick& MakeDesktopJoystick() {
        UiJoystick& joystick = MakeJoystick();
        // The simulated finger goes down at the joystick's own position, so a known place makes
        // the knob's position predictable.
        joystick.transform().SetPosition({600, 500, 0});
        joystick.gameObject().AddComponent<UiJoystickDesktopInput>();
        return joystick;
    }
    // A key stays down until it is injected again as up, over as many frames as the test runs.
    static void Key(engine::Key key, bool down) { engine::Input::Main().InjectKey(key, down); }
};

TEST_F(UiJoystickDesktopInputTest, ArrowKeyPushesAndReleasesTheJoystick) {
    UiJoystick& joystick = MakeDesktopJoystick();
    Key(engine::Key::RightArrow, true);
    Frames(3);
    ASSERT_EQ(moves.size(), 2u);  // a finger that stays put sends nothing more
    ExpectOffset(moves[0], {0, 0}, Action::BEGAN);
    ExpectOffset(moves[1], {1, 0}, Action::EXECUTING);
    // A full push is one reach from the joystick: 600 + 200 = 800.
    EXPECT_EQ(KnobOf(joystick), Vec2(800, 500));
    Key(engine::Key::UpArrow, true);
    Frames(1);
    // Two keys together give a direction of length 1, so each axis is 1 / √2, about 0.7071,
    // instead of 1.
    ExpectOffset(moves.back(), {0.70710677f, 0.70710677f}, Action::EXECUTING);
    Key(engine::Key::RightArrow, false);
    // Both keys are released before the next frame, so no report for a single remaining key comes
    // in between and the diagonal is the last offset.
    Key(engine::Key::UpArrow, false);
    Frames(1);
    ExpectOffset(moves.back(), {0.70710677f, 0.70710677f}, Action::ENDED);
    Frames(2);
    EXPECT_EQ(moves.size(), 4u);
}

TEST_F(UiJoystickDesktopInputTest, GamepadStickGivesItsDeflectionOnAnyScreenHeight) {
    for (const int height : {2688, 1344}) {
        SCOPED_TRACE(height);
        runtime().Reset();
        moves.clear();
        SetScreenHeight(height);
        MakeDesktopJoystick();
        engine::Input::Main().InjectGamepadConnected(true);
        engine::Input::Main().InjectStick(engine::Input::Stick::Left, {-0.5f, 0.25f});
        Frames(1);
        ASSERT_EQ(moves.size(), 2u);
        // The stick must be turned into pixels with the same reach that later divides them: -0.5
        // is -100 pixels at height 2688 and -50 at 1344, and both come back as -0.5.
        ExpectOffset(moves[1], {-0.5f, 0.25f}, Action::EXECUTING);
        // Centring the stick ends the push, and it also leaves the stick at rest for the next
        // height.
        engine::Input::Main().InjectStick(engine::Input::Stick::Left, {0, 0});
        Frames(1);
        ASSERT_EQ(moves.size(), 3u);
        EXPECT_EQ(moves[2].action, Action::ENDED);
    }
}

TEST_F(UiJoystickDesktopInputTest, TouchInProgressKeepsTheGesture) {
    MakeDesktopJoystick();
    Touch(PointerEvent::Phase::Down, {100, 100});
    Key(engine::Key::LeftArrow, true);
    Frames(2);
    // The held key must not disturb a real touch: the finger's own BEGAN is still the only report
    // after two frames.
    ASSERT_EQ(moves.size(), 1u);
    Touch(PointerEvent::Phase::Up, {100, 100});
    Frames(1);
    // The lift adds ENDED. The key is still held, so the next frame starts a push of its own with
    // BEGAN and EXECUTING, which makes four.
    ASSERT_EQ(moves.size(), 4u);
    ExpectOffset(moves[2], {0, 0}, Action::BEGAN);
    ExpectOffset(moves[3], {-1, 0}, Action::EXECUTING);
}

}  // namespace
