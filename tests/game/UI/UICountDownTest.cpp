/*
 * Plays the start countdown frame by frame and checks its label, sounds, vibrations, pop animation
 * and end action. The hub carries a vibration manager and a sound manager, so the effects reach
 * the haptics recorder and the pooled sound players, which the helpers turn into plain lists.
 * Starting shows the first number at once; the label then changes each second, and the end action
 * runs with GO!. Tests advance time through Step, so the exact moment of each check is known.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/ui/Text.h"
#include "game/UI/UICountDown.h"
#include "services/Haptics.h"
#include "services/HapticsRecorder.h"
#include "velkit/HubFixture.h"
#include "velkit/Sound/SoundManager.h"
#include "velkit/VibrationManager.h"

namespace {

// A countdown label under the hub with its haptics recorded; frames of a quarter second keep times exact.
class UICountDownTest : public testsupport::HubFixture {
protected:
    // A quarter is exact in binary, so four frames add up to one second without rounding.
    static constexpr double kFrame = 0.25;

    void SetUp() override {
        HubFixture::SetUp();
        auto recorder = std::make_unique<services::HapticsRecorder>();
        // The plain pointer is taken before the ownership moves away; it is used until TearDown
        // puts the previous haptics back.
        haptics = recorder.get();
        previous_ = services::Haptics::SetCurrent(std::move(recorder));
        // Both effects are switched on so that they can be observed, whatever the config held
        // before.
        config->Vibration = true;
        config->SoundEffect = true;
        engine::AudioSystem::Get().Start(true);  // silent players
        ZDManager* hub = MakeHub();
        hub->gameObject().AddComponent<VibrationManager>();
        sound = &hub->gameObject().AddComponent<SoundManager>();
        sound->pfSoundElement = engine::Resources::Load<engine::ObjectTemplate>("Sounds/SoundElement");
    }
    void TearDown() override {
        // The base fixture is torn down first, while the recorder is still installed.
        HubFixture::TearDown();
        services::Haptics::SetCurrent(std::move(previous_));
    }

    UICountDown& MakeCountdown(int duration = 3, bool active = true) {
        engine::GameObject& go = engine::GameObject::Create("CountDown");
        go.SetActive(active);
        // The starting scale differs from 1, so a pop that restarts has to return to this very
        // value and not to a default.
        go.transform().SetLocalScale(engine::Vec3(1.5f));
        UICountDown& countdown = go.AddComponent<UICountDown>();
        countdown.countdownDuration = duration;
        countdown.tCountdown = &go.AddComponent<engine::Text>();
        return countdown;
    }
    // Starts the countdown with an end action that records when it ran and whether the countdown still
    // counted as started then.
    void Start(UICountDown& countdown) {
        // The lambda keeps a reference to the countdown, so the object must live until the end
        // action has run.
        countdown.StartCountdown([this, &countdown] {
            ends.push_back(engine::Time::time());
            startedAtEnd = countdown.HasCountdownStarted();
        });
    }
    void Step(int frames = 1) { Frames(frames, kFrame); }
    std::vector<int> presets() const {
        std::vector<int> ids;
        for (const auto& call : haptics->calls()) ids.push_back(call.presetId);
        return ids;
    }
    static const std::string& Label(UICountDown& c) { return c.tCountdown->text; }

    // The effects played so far (the sound manager pools one player per clip name).
    std::vector<std::string> effects() const {
        std::vector<std::string> names;
        // Names come out in alphabetical order, not in the order played, and a clip played twice
        // appears once. The expected lists are therefore sorted.
        for (const auto& [name, element] : sound->effects()) names.push_back(name);
        return names;
    }

    services::HapticsRecorder* haptics = nullptr;
    SoundManager* sound = nullptr;
    std::vector<double> ends;
    bool startedAtEnd = false;

private:
    std::unique_ptr<services::Haptics> previous_;
};

TEST_F(UICountDownTest, CountsThreeTwoOneGoAndStartsTheTrackOnceAfterThreeSeconds) {
    UICountDown& countdown = MakeCountdown();
    Step();
    // Offsets are measured from here, since one frame has already passed.
    const double started = engine::Time::time();
    Start(countdown);
    // No frame has run since the start: the first number and its sound come from the call itself.
    EXPECT_TRUE(countdown.HasCountdownStarted());
    EXPECT_EQ(Label(countdown), "3");
    EXPECT_EQ(effects(), (std::vector<std::string>{"Countdown3"}));
    struct Mark {
        double at;
        const char* label;
        size_t vibrations;
        std::vector<std::string> effects;
    };
    // The rows sit on a change or one frame before the next: at 0.75 s the label is still 3, at
    // 1.0 s it is 2, with a second vibration and a second sound.
    const Mark marks[] = {{0.75, "3", 1, {"Countdown3"}},
                          {1.0, "2", 2, {"Countdown2", "Countdown3"}},
                          {1.75, "2", 2, {"Countdown2", "Countdown3"}},
                          {2.0, "1", 3, {"Countdown1", "Countdown2", "Countdown3"}},
                          {2.75, "1", 3, {"Countdown1", "Countdown2", "Countdown3"}}};
    for (const Mark& m : marks) {
        while (engine::Time::time() - started < m.at - 1e-9) Step();
        SCOPED_TRACE(m.at);
        EXPECT_EQ(Label(countdown), m.label);
        EXPECT_EQ(haptics->calls().size(), m.vibrations);
        EXPECT_EQ(effects(), m.effects);
        EXPECT_TRUE(ends.empty());
        EXPECT_TRUE(countdown.HasCountdownStarted());
    }
    // One frame after the 2.75 s mark is exactly 3.0 s.
    Step();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_DOUBLE_EQ(ends[0] - started, 3.0);
    EXPECT_TRUE(startedAtEnd) << "the track starts while the countdown still counts as running";
    EXPECT_FALSE(countdown.HasCountdownStarted());
    EXPECT_EQ(Label(countdown), "GO!");
    EXPECT_EQ(presets(), (std::vector<int>{4, 4, 4, 5}));  // three light, one medium
    EXPECT_EQ(effects(), (std::vector<std::string>{"Countdown1", "Countdown2", "Countdown3", "GO"}));
    // Five more seconds let the last pop finish, and they must not run the end action again.
    Step(20);
    EXPECT_EQ(ends.size(), 1u);
    // The label ends up fully transparent and at scale 4, but its object stays active.
    EXPECT_TRUE(countdown.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(countdown.tCountdown->alpha(), 0.0f);
    EXPECT_EQ(countdown.transform().localScale(), engine::Vec3(4.0f));
}

TEST_F(UICountDownTest, ZeroDurationGoesStraightToGo) {
    UICountDown& countdown = MakeCountdown(0);
    Start(countdown);
    // The end action has already run inside the call, with no frame in between.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(Label(countdown), "GO!");
    EXPECT_EQ(presets(), (std::vector<int>{5}));
    EXPECT_EQ(effects(), (std::vector<std::string>{"GO"}));
    EXPECT_FALSE(countdown.HasCountdownStarted());
}

TEST_F(UICountDownTest, StartingActivatesAnInactiveCountdown) {
    UICountDown& countdown = MakeCountdown(3, false);
    Start(countdown);
    EXPECT_TRUE(countdown.gameObject().activeSelf());
    EXPECT_TRUE(countdown.HasCountdownStarted());
    EXPECT_EQ(Label(countdown), "3");
    // 13 frames are 3.25 s, one frame past the end of the countdown.
    Step(13);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(UICountDownTest, EachNumberPopsFromTheInitialScaleAndFullOpacity) {
    UICountDown& countdown = MakeCountdown();
    Start(countdown);
    Step(2);  // half-way through the pop of 3
    const float alpha = countdown.tCountdown->alpha();
    const float scale = countdown.transform().localScale().x;
    EXPECT_GT(alpha, 0.0f);
    EXPECT_LT(alpha, 1.0f);
    EXPECT_GT(scale, 1.5f);
    EXPECT_LT(scale, 4.0f);
    // The next number arrives while that pop still fades: it starts again from scratch.
    Step(2);
    ASSERT_EQ(Label(countdown), "2");
    EXPECT_FLOAT_EQ(countdown.tCountdown->alpha(), 1.0f);
    EXPECT_EQ(countdown.transform().localScale(), engine::Vec3(1.5f));
    Step(2);
    EXPECT_LT(countdown.tCountdown->alpha(), 1.0f);
    EXPECT_GT(countdown.transform().localScale().x, 1.5f);
}

TEST_F(UICountDownTest, FrozenTimeHoldsTheCountdown) {
    UICountDown& countdown = MakeCountdown();
    Start(countdown);
    engine::Time::SetTimeScale(0.0f);
    // Forty frames would be 10 s, far past the end, if the countdown did not follow scaled time.
    Step(40);
    EXPECT_EQ(Label(countdown), "3");
    EXPECT_TRUE(ends.empty());
    engine::Time::SetTimeScale(1.0f);
    // Twelve frames are the full 3 s, so the freeze used up none of the countdown.
    Step(12);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
