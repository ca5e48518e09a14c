/*
 * Checks the easing curves as plain functions, then runs tweens through simulated frames and
 * compares the values they leave on transforms, graphics and plain floats with hand-computed ones.
 * A test makes its targets, starts tweens through the static Tweens calls, and moves time on with
 * Frames(n, kStep), so four frames are one second of tween time. Values are read between those
 * calls, which makes the frame count before an expectation part of the test. Active tweens are
 * shared state behind Tweens, and ActiveCount and the results of Kill show which of them are left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Ease;
using engine::Easing;
using engine::GameObject;
using engine::Transform;
using engine::Tweens;
using engine::Vec3;

// Frames of a quarter second keep the arithmetic exact.
constexpr double kStep = 0.25;

// Adds only a shortcut to the runtime fixture. The reference stays usable as long as its
// GameObject does, and the tests count on a new transform sitting at the origin.
class TweenTest : public testsupport::RuntimeFixture {
protected:
    Transform& NewTransform(const char* name = "t") { return GameObject::Create(name).transform(); }
};

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack, Ease::OutBounce}) {
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 0), 0) << static_cast<int>(e);
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1), 1) << static_cast<int>(e);
        // Progress past 1 has to hold the end value, since a frame can carry a tween beyond its
        // duration.
        EXPECT_FLOAT_EQ(Easing::Evaluate(e, 1.5f), 1) << "clamped past the end";
    }
}

// In-out-quad is 2t² in the first half and 1 - 2(1 - t)² in the second, so 0.25 gives 0.125 and
// 0.75 gives 0.875. Out-bounce touches 1 at 1/2.75 and 2/2.75, where two of its arcs meet.
// Out-back is 1 + 2.70158(t - 1)³ + 1.70158(t - 1)², which at 0.5 is 1 - 0.3376975 + 0.425395 =
// 1.0876975.
TEST(EasingTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::OutBounce, 2 / 2.75f, 1.0f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // The highest point lies between the ends, so 101 samples look for it; the bounds leave room
    // for the samples missing the exact top.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easing::Evaluate(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.09f) << "out-back overshoots by about ten percent";
    EXPECT_LT(peak, 1.11f);
}

TEST_F(TweenTest, RunsForItsDurationFromTheFrameAfterItWasMade) {
    Transform& t = NewTransform();
    bool done = false;
    Frames(1, kStep);
    Tweens::MoveX(t, 10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(1, kStep);  // the frame it was made in does not count
    EXPECT_FLOAT_EQ(t.position().x, 2.5f);
    // Three frames are 0.75 s of the one second, so x is 7.5 and the callback must still be
    // waiting; the fourth frame lands on the end, calls it and removes the tween.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 7.5f);
    EXPECT_FALSE(done);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 10);
    EXPECT_TRUE(done);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsInOutQuadAndCanBeChanged) {
    Transform& a = NewTransform("a");
    Transform& b = NewTransform("b");
    Tweens::LocalMoveY(a, 8, 1);
    // The default is taken when a tween is made: a keeps in-out-quad and reaches 8 * 0.125 = 1,
    // while b, made after the change, reaches 8 * 0.25 = 2.
    Tweens::SetDefaultEase(Ease::Linear);
    Tweens::LocalMoveY(b, 8, 1);
    Frames(1, kStep);  // a quarter of the way: made before the frame, so the frame counts
    EXPECT_FLOAT_EQ(a.localPosition().y, 1);
    EXPECT_FLOAT_EQ(b.localPosition().y, 2);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenMovingStarts) {
    Transform& t = NewTransform();
    Tweens::MoveX(t, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 0);
    t.SetPosition({6, 0, 0});  // moved by something else before the delay ran out
    // The delay ends at 0.5 s and a quarter second of movement follows. Starting from 6, that is 6
    // + (10 - 6) * 0.25 = 7; a start value read at creation would give 2.5.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 7);
    Frames(3, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 10);
}

TEST_F(TweenTest, KillWithAndWithoutCompleting) {
    Transform& t = NewTransform();
    int completions = 0;
    engine::Tween a = Tweens::Scale(t, 4, 1).OnComplete([&] { ++completions; });
    Frames(2, kStep);
    // Completing on kill writes the end value and calls OnComplete at once, without waiting for a
    // frame. The handle outlives the tween, so a second Kill through it must neither write nor
    // call again.
    a.Kill(true);
    EXPECT_EQ(t.localScale(), Vec3(4));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(a.IsActive());
    a.Kill(true);
    EXPECT_EQ(completions, 1) << "a dead handle does nothing";

    Tweens::Scale(t, 1, 1).OnComplete([&] { ++completions; });
    Frames(3, kStep);
    const Vec3 halfway = t.localScale();
    // Stopped three frames into four, the scale has to stay where it is. The result is 1 because
    // the first tween no longer counts for this target.
    EXPECT_EQ(Tweens::Kill(t, false), 1);
    Frames(4, kStep);
    EXPECT_EQ(t.localScale(), halfway);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, KillByTargetCompletesEveryTweenOfThatTargetOnly) {
    Transform& label = NewTransform("label");
    Transform& other = NewTransform("other");
    Tweens::Scale(label, 4, 1);
    Tweens::MoveX(label, 3, 1).SetDelay(5);  // not started yet: still jumps to its end
    Tweens::MoveX(other, 3, 1);
    Frames(1, kStep);
    // Both tweens of label count, the delayed one too, although its five seconds have hardly
    // begun. The one left active belongs to other, which is a quarter of the way along.
    EXPECT_EQ(Tweens::Kill(label, true), 2);
    EXPECT_EQ(label.localScale(), Vec3(4));
    EXPECT_FLOAT_EQ(label.position().x, 3);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, CompletedTweenRestartsCleanlyFromItsEnd) {
    // A pop that is snapped to its end and started again, as a countdown label does.
    Transform& t = NewTransform();
    for (int i = 0; i < 3; ++i) {
        // The kill must come before the reset: completing writes 4, which would otherwise
        // overwrite the 1 the new tween starts from. In the first round there is nothing to kill.
        Tweens::Kill(t, true);
        t.SetLocalScale(Vec3(1));
        Tweens::Scale(t, 4, 1);
        Frames(2, kStep);
    }
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Frames(3, kStep);
    EXPECT_EQ(t.localScale(), Vec3(4));
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    Transform& game = NewTransform("game");
    Transform& real = NewTransform("real");
    Tweens::MoveX(game, 1, 1).SetEase(Ease::Linear);
    Tweens::MoveX(real, 1, 1).SetEase(Ease::Linear).SetRealTime();
    engine::Time::SetTimeScale(0);
    Frames(3, kStep);
    EXPECT_FLOAT_EQ(game.position().x, 0);
    EXPECT_FLOAT_EQ(real.position().x, 0.75f);
    engine::Time::SetTimeScale(1);
    // The game tween resumes from its start and covers 0.5 s. The real-time one had 0.75 s behind
    // it, so it passes its full second and stops at 1.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(game.position().x, 0.5f);
    EXPECT_FLOAT_EQ(real.position().x, 1);
}

TEST_F(TweenTest, LoopsRestartAndEndlessOnesNeverComplete) {
    Transform& t = NewTransform();
    int completions = 0;
    Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completions; });
    Frames(6, kStep);  // 1.5 s: halfway through the second loop, which started again from 0
    EXPECT_FLOAT_EQ(t.localPosition().x, 2);
    // Two seconds end the second loop. OnComplete belongs to the whole run, so it is called once,
    // not once per loop.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(t.localPosition().x, 4);
    EXPECT_EQ(completions, 1);

    Transform& spinner = NewTransform("spinner");
    Tweens::LocalRotateBy(spinner, {0, 1, 0}, 90, 1).SetEase(Ease::Linear).SetLoops(-1);
    Frames(12, kStep);  // three turns of 90 degrees keep adding up
    EXPECT_NEAR(engine::math::Angle(spinner.localRotation(), engine::math::Euler(0, 270, 0)), 0, 0.1f);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, AdditiveRotationsAddUp) {
    Transform& t = NewTransform();
    t.SetLocalRotation(engine::math::Euler(0, 0, 30));
    Tweens::LocalRotateBy(t, {0, 1, 0}, 60, 1);
    // The second rotation runs from 0.25 s to 0.75 s, inside the first one's second. Each must add
    // its own share of the turn instead of writing an absolute rotation, or the later write would
    // wipe out the other.
    Tweens::LocalRotateBy(t, {0, 1, 0}, 30, 0.5f).SetDelay(0.25f);
    Frames(6, kStep);
    // The 90 degrees (60 + 30) multiply on the right of the starting tilt, so the turn is about
    // the object's own tilted y axis.
    const engine::Quat expected = engine::math::Euler(0, 0, 30) * engine::math::AngleAxis(90, {0, 1, 0});
    EXPECT_NEAR(engine::math::Angle(t.localRotation(), expected), 0, 0.05f);
}

TEST_F(TweenTest, SequencePlaysPartsInOrderEachFromWhereThePreviousLeftIt) {
    // A knob that goes down to a neutral row, across, then up: each leg starts where the last one ended.
    Transform& knob = NewTransform();
    knob.SetPosition({0, 5, 0});
    std::vector<std::string> calls;
    Tweens::NewSequence()
        .Append(Tweens::MoveY(knob, 0, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::MoveX(knob, 4, 0.5f).SetEase(Ease::Linear).OnComplete([&] { calls.push_back("across"); }))
        .AppendCallback([&] { calls.push_back("callback"); })
        .AppendInterval(0.5f)
        .Append(Tweens::MoveY(knob, 8, 0.5f).SetEase(Ease::Linear))
        .Play()
        .OnComplete([&] { calls.push_back("done"); });
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "a sequence counts once";
    // The legs take 0.5 s down, 0.5 s across, a 0.5 s pause and 0.5 s up, eight frames in all.
    // Frame 1 is halfway down, frame 3 halfway across, frame 4 ends the crossing and reaches the
    // callback, frame 7 is halfway up from 0 to 8.
    Frames(1, kStep);
    EXPECT_EQ(knob.position(), Vec3(0, 2.5f, 0));
    Frames(2, kStep);
    EXPECT_EQ(knob.position(), Vec3(2, 0, 0));
    Frames(1, kStep);
    EXPECT_EQ(calls, (std::vector<std::string>{"across", "callback"}));
    Frames(3, kStep);
    EXPECT_EQ(knob.position(), Vec3(4, 4, 0));
    Frames(1, kStep);
    EXPECT_EQ(knob.position(), Vec3(4, 8, 0));
    EXPECT_EQ(calls.back(), "done");
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceJoinRunsTogetherAndCompleteFinishesEveryPart) {
    Transform& t = NewTransform();
    int parts = 0;
    engine::Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(t, 2, 1).OnComplete([&] { ++parts; }))
        .Join(Tweens::Scale(t, 3, 0.5f).OnComplete([&] { ++parts; }))
        .Append(Tweens::MoveY(t, 7, 1).OnComplete([&] { ++parts; }));
    // Join starts its tween together with the one appended before it, so that step lasts as long
    // as the longer of the two: max(1, 0.5) + 1 = 2.
    EXPECT_FLOAT_EQ(s.Duration(), 2);
    Frames(1, kStep);
    // Completing at 0.25 s also applies the MoveY that has not begun, and calls the callback of
    // every part.
    s.Complete();
    EXPECT_EQ(t.position(), Vec3(2, 7, 0));
    EXPECT_EQ(t.localScale(), Vec3(3));
    EXPECT_EQ(parts, 3);
}

TEST_F(TweenTest, DestroyedTargetDropsItsTweensSilently) {
    GameObject& go = GameObject::Create("doomed");
    int completions = 0;
    Tweens::MoveX(go.transform(), 1, 1).OnComplete([&] { ++completions; });
    Frames(1, kStep);
    engine::Destroy(go);
    // Six frames are more than the tween had left, so a completion would have shown by now.
    Frames(6, kStep);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CompletionCallbackMayStartTheNextTween) {
    Transform& t = NewTransform();
    Tweens::MoveX(t, 1, 0.5f).OnComplete([&] { Tweens::MoveX(t, 0, 0.5f).SetEase(Ease::Linear); });
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(t.position().x, 1);
    // The new tween starts from the 1 just reached, and a quarter second of its 0.5 s brings it
    // halfway to 0.
    Frames(1, kStep);  // the next tween was made during the last frame, so it moves from this one on
    EXPECT_FLOAT_EQ(t.position().x, 0.5f);
}

TEST_F(TweenTest, FadesImagesTextsAndGroups) {
    GameObject& go = GameObject::Create("screen");
    auto& image = go.AddComponent<engine::UiImage>();
    auto& text = GameObject::Create("label").AddComponent<engine::Text>();
    auto& group = go.AddComponent<engine::CanvasGroup>();
    image.SetAlpha(0);
    Tweens::Fade(image, 1, 1).SetEase(Ease::Linear);
    Tweens::Fade(text, 0, 1).SetEase(Ease::Linear);
    Tweens::Fade(group, 0.5f, 1).SetEase(Ease::Linear);
    // Halfway through, the image has gone from 0 to 0.5, the text from 1 to 0.5 and the group from
    // 1 towards 0.5, which is 0.75.
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(text.alpha(), 0.5f);
    EXPECT_FLOAT_EQ(group.alpha, 0.75f);
    EXPECT_EQ(Tweens::Kill(text, true), 1) << "the label is the fade's target";
    EXPECT_FLOAT_EQ(text.alpha(), 0);
}

TEST_F(TweenTest, ValueAndComponentValueTweens) {
    float value = 0;
    Tweens::Value(10, 20, 1, [&](float v) { value = v; }).SetEase(Ease::Linear);
    Transform& owner = NewTransform();
    float field = 1;
    // The getter supplies the start value and the setter receives each new one; the owner only
    // makes the tween findable by target. Halfway from 1 to 3 is 2.
    Tweens::To(&owner, [&] { return field; }, [&](float v) { field = v; }, 3, 1).SetEase(Ease::Linear);
    Frames(2, kStep);
    EXPECT_FLOAT_EQ(value, 15);
    EXPECT_FLOAT_EQ(field, 2);
    // Only the tween given this owner is killed; the one made by Value has no target and is not
    // counted.
    EXPECT_EQ(Tweens::Kill(owner, true), 1);
    EXPECT_FLOAT_EQ(field, 3);
}

}  // namespace
