/*
 * Drives the animation components frame by frame in a fresh engine world and checks state,
 * position and calls after known amounts of time. The Animator tests cover parameters,
 * transitions, exit times and clip events; the last two cover the clip player and the timeline.
 * Most of the numbers depend on the frame length passed to Frames or RunFor, and on the first
 * frame after a start showing time zero. Clips and objects are built in code, so no asset files
 * are involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::Vec3;

// Counts the calls of its operations, as a tank's animation calls its Shoot.
class EventReceiver : public engine::Component {
public:
    std::vector<std::string> calls;
    void Shoot() { calls.push_back("Shoot"); }
    void Step() { calls.push_back("Step"); }
    // Clip events carry plain text, so the operations have to be registered under the names the
    // events use.
    static void Reflect(engine::TypeBuilder<EventReceiver>& t) {
        t.Method("Shoot", &EventReceiver::Shoot).Method("Step", &EventReceiver::Step);
    }
};
ENGINE_COMPONENT(EventReceiver, 0);

class AnimationTest : public testsupport::RuntimeFixture {
protected:
    // Moves the object's x from 0 to 10 over the given length, so a position read in a test tells
    // how far the clip has played.
    static AnimationClip Clip(float length, AnimationClip::WrapMode mode) {
        AnimationClip clip;
        clip.SetName("clip");
        clip.length = length;
        clip.wrapMode = mode;
        clip.curves.push_back({"", AnimationClip::Property::LocalPosition, {{0, Vec3(0)}, {length, Vec3(10, 0, 0)}}});
        return clip;
    }
};

TEST_F(AnimationTest, ParametersFloatsWithDampingBooleansAndTriggers) {
    Animator& a = engine::GameObject::Create("kart").AddComponent<Animator>();
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0) << "an unknown parameter reads as zero";
    a.SetFloat("Speed", 10, 0.1f, 1.0f / 30);
    const float first = a.GetFloat("Speed");
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 10) << "damped: one frame does not get there";
    // Sixty steps of 1/30 are two seconds, twenty times the damping time of 0.1, so the value has
    // practically arrived.
    for (int i = 0; i < 60; ++i) a.SetFloat("Speed", 10, 0.1f, 1.0f / 30);
    EXPECT_NEAR(a.GetFloat("Speed"), 10, 0.01f);
    // Without the damping arguments the value is set at once.
    a.SetFloat("Speed", 2);
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2);

    // By its place: made on first use, then the same parameter as by its name, damped the same way.
    const int steer = a.ParameterIndex("Steer");
    EXPECT_TRUE(a.HasParameter("Steer"));
    EXPECT_EQ(a.ParameterIndex("Speed"), a.ParameterIndex("Speed"));
    EXPECT_NE(a.ParameterIndex("Speed"), steer);
    // A second animator gets the same damped steps by name; equal values after each step show that
    // the index takes the same path.
    Animator& byName = engine::GameObject::Create("other").AddComponent<Animator>();
    for (int i = 0; i < 3; ++i) {
        a.SetFloat(steer, 4, 0.1f, 1.0f / 30);
        byName.SetFloat("Steer", 4, 0.1f, 1.0f / 30);
        EXPECT_EQ(a.GetFloat("Steer"), byName.GetFloat("Steer"));
    }
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 2) << "the other parameter stays";

    a.SetBool("Scrolling", true);
    EXPECT_TRUE(a.GetBool("Scrolling"));
    a.SetTrigger("Jump");
    // A trigger stays set over frames until a transition uses it or it is reset.
    Frames(3);
    EXPECT_TRUE(a.GetTrigger("Jump")) << "no transition used it";
    a.ResetTrigger("Jump");
    EXPECT_FALSE(a.GetTrigger("Jump"));
}

TEST_F(AnimationTest, TransitionsFollowTheParametersAndTriggersAreUsedOnce) {
    Animator& a = engine::GameObject::Create("board").AddComponent<Animator>();
    // States with no clip are enough here, as these transitions depend on parameters alone.
    a.states = {{"Idle"}, {"Scroll"}, {"Attack"}};
    using Mode = Animator::Condition::Mode;
    a.transitions = {{"", "Attack", {{"attack", Mode::Trigger}}},
                     {"Idle", "Scroll", {{"Scrolling", Mode::If}}},
                     {"Scroll", "Idle", {{"Scrolling", Mode::IfNot}}},
                     {"Attack", "Idle", {{"Speed", Mode::Less, 1}}}};
    Frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
    a.SetBool("Scrolling", true);
    Frames(1);
    EXPECT_EQ(a.currentState(), "Scroll");
    a.SetFloat("Speed", 5);
    // Fired while in Scroll, although no transition names Scroll as the way into Attack.
    a.SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(a.currentState(), "Attack");
    EXPECT_FALSE(a.GetTrigger("attack")) << "the transition used it up";
    // Speed is 5 and the way out of Attack needs it below 1, so the state holds.
    Frames(1);
    EXPECT_EQ(a.currentState(), "Attack");
    a.SetFloat("Speed", 0);
    // Cleared as well, so that Idle's own transition to Scroll stays closed.
    a.SetBool("Scrolling", false);
    Frames(1);
    EXPECT_EQ(a.currentState(), "Idle");
}

// An attack plays out before the monster goes back to idle: the transition waits for its exit time.
TEST_F(AnimationTest, ATransitionWithAnExitTimeWaitsForItsClipToPlayThatFar) {
    Animator& a = engine::GameObject::Create("monster").AddComponent<Animator>();
    const AnimationClip attack = Clip(1, AnimationClip::WrapMode::Once);
    a.states = {{"Idle"}, {"Attack", &attack}};
    using Mode = Animator::Condition::Mode;
    // The way back has no conditions, just an exit time of 1, which is one full play of the clip.
    a.transitions = {{"", "Attack", {{"attack", Mode::Trigger}}}, {"Attack", "Idle", {}, 1}};
    Frames(1);
    a.SetTrigger("attack");
    Frames(1);
    EXPECT_EQ(a.currentState(), "Attack");
    Frames(20);
    EXPECT_EQ(a.currentState(), "Attack") << "two thirds through its clip";
    // Together 32 frames of 1/30, about 1.07 seconds, which is past the end of the one second
    // clip.
    Frames(12);
    EXPECT_EQ(a.currentState(), "Idle");
}

TEST_F(AnimationTest, ClipEventsCallOperationsByNameEveryLoop) {
    engine::GameObject& tank = engine::GameObject::Create("tank");
    EventReceiver& receiver = tank.AddComponent<EventReceiver>();
    AnimationClip clip = Clip(1, AnimationClip::WrapMode::Loop);
    // Deliberately out of time order, and with one name the receiver lacks.
    clip.events = {{0.5f, "Shoot"}, {0.0f, "Step"}, {0.75f, "Missing"}};
    Animator& a = tank.AddComponent<Animator>();
    a.states = {{"Fire", &clip}};
    RunFor(2.3, 0.1);  // the start, then loops at 1 and 2
    // Step falls at 0, 1 and 2 seconds and Shoot at 0.5 and 1.5; the next Shoot, at 2.5, lies
    // beyond the run.
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Step", "Shoot", "Step", "Shoot", "Step"}));
    EXPECT_TRUE(log.Has("'Missing' on 'tank' has no receiver"));
    // An x near 2 puts the clip early in its third loop; a clip held at its end would stand at 10.
    EXPECT_NEAR(tank.transform().localPosition().x, 2.0f, 0.6f);
}

TEST_F(AnimationTest, LegacyClipPlaysByNameOnceThenStops) {
    engine::GameObject& ghost = engine::GameObject::Create("ghost");
    engine::Animation& animation = ghost.AddComponent<engine::Animation>();
    animation.playAutomatically = false;
    AnimationClip lap = Clip(1, AnimationClip::WrapMode::Once);
    animation.AddClip(lap, "clip");
    // An unknown name is refused and starts nothing.
    EXPECT_FALSE(animation.Play("other"));
    Frames(2);
    EXPECT_FALSE(animation.isPlaying());
    ASSERT_TRUE(animation.Play("clip"));
    EXPECT_TRUE(animation.IsPlaying("clip"));
    Frames(1, 0.25);
    // The first frame after Play shows time 0, so three frames of 0.25 reach 0.5 seconds and x 5.
    Frames(2, 0.25);
    EXPECT_NEAR(ghost.transform().localPosition().x, 5, 1e-4f);
    Frames(3, 0.25);
    EXPECT_NEAR(ghost.transform().localPosition().x, 10, 1e-4f) << "ends on its last frame";
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, TimelinePlaysFromTheSceneStartAndNotifiesItsStopOnce) {
    engine::GameObject& director = engine::GameObject::Create("intro");
    engine::TimelinePlayer& timeline = director.AddComponent<engine::TimelinePlayer>();
    timeline.duration = 1.0f;
    engine::GameObject& shot = engine::GameObject::Create("shot camera");
    shot.SetActive(false);
    // The object is on from 0.25 seconds up to 0.75.
    timeline.activations.push_back({&shot, 0.25f, 0.75f});
    int stops = 0;
    timeline.stopped.AddListener([&](engine::TimelinePlayer&) { ++stops; });

    // This frame is at time 0, before the stretch begins.
    Frames(1, 0.25);
    EXPECT_TRUE(timeline.isPlaying());
    EXPECT_FALSE(shot.activeSelf());
    Frames(1, 0.25);
    EXPECT_TRUE(shot.activeSelf()) << "inside its stretch";
    // These frames reach 0.5 and 0.75; at the end of the stretch the object is already off, while
    // the timeline still has 0.25 to go.
    Frames(2, 0.25);
    EXPECT_FALSE(shot.activeSelf());
    EXPECT_EQ(stops, 0);
    // Time 1.0 equals the duration, which ends the timeline and notifies the listener.
    Frames(1, 0.25);
    EXPECT_FALSE(timeline.isPlaying());
    EXPECT_EQ(stops, 1);
    timeline.Stop();
    EXPECT_EQ(stops, 1) << "a stopped timeline does not stop again";

    // Stopped early (the skip button): one notification, and its stretch's object is off again.
    timeline.Play();
    // Playing again starts over, and two frames bring the time back inside the stretch.
    Frames(2, 0.25);
    EXPECT_TRUE(shot.activeSelf());
    timeline.Stop();
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(shot.activeSelf());
}

}  // namespace
