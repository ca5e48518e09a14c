/*
 * Runs AudioSource and AudioListener components on game objects through whole frames of the
 * runtime, without a sound device. Each frame carries transforms over to the mixer and moves
 * playback on, so a test changes the scene, runs frames and then looks at the source. The audio
 * system, the main mixer and the listener's pause are shared by the whole process, which is why
 * the fixture resets what a test may have changed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace engine {
namespace {

std::shared_ptr<AudioClip> Clip(float seconds) {
    return std::make_shared<AudioClip>("dc", AudioMixer::kSampleRate, 1,
                                       std::vector<float>(static_cast<size_t>(seconds * AudioMixer::kSampleRate), 0.5f));
}

class AudioSystemTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        // The runtime has to be up before the audio system starts in it.
        RuntimeFixture::SetUp();
        AudioSystem::Get().Start(true);
    }
    void TearDown() override {
        RuntimeFixture::TearDown();
        // The pause flag and the listener's pose live outside the scene and survive its teardown.
        // Left as they were, they would silence or pan the sources of the next test.
        AudioListener::SetPause(false);
        AudioMixer::Main().SetListener({0, 0, 0}, glm::quat(1, 0, 0, 0));
    }
};

TEST_F(AudioSystemTest, HeadlessSourcePlaysForItsLengthInRealTimeSilently) {
    GameObject& go = GameObject::Create("Jingle");
    AudioSource& source = go.AddComponent<AudioSource>();
    source.SetClip(Clip(0.5f));
    source.Play();
    // At scale zero game time stands still, so playback driven by it would not reach its end. In
    // real time 0.4 s is inside the half-second clip and 0.6 s is past it.
    Time::SetTimeScale(0.0f);  // sound runs on real time, not game time
    RunFor(0.4);
    EXPECT_TRUE(source.isPlaying());
    RunFor(0.2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(AudioSystem::Get().hasDevice());
}

TEST_F(AudioSystemTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    GameObject& go = GameObject::Create("Engine");
    // Inactive while the source is added and set up, so that its clip and loop are in place when
    // activation starts it. The test does not call Play itself.
    go.SetActive(false);
    AudioSource& source = go.AddComponent<AudioSource>();
    source.SetClip(Clip(2.0f));
    source.SetLoop(true);
    EXPECT_FALSE(source.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSystemTest, SourceParentedUnderAMovingObjectFollowsItAndFadesWithDistance) {
    GameObject& ear = GameObject::Create("Camera");
    ear.AddComponent<AudioListener>();
    GameObject& kart = GameObject::Create("Kart");
    GameObject& sound = GameObject::Create("AudioSourceEffects-Boost");
    AudioSource& source = sound.AddComponent<AudioSource>();
    source.SetClip(Clip(5.0f));
    source.SetSpatialBlend(1.0f);
    source.SetMaxDistance(10.0f);
    source.SetRolloffMode(AudioPlayer::RolloffMode::Linear);
    // With a minimum of 0 and a maximum of 10, the linear fade is simply 1 - distance / 10.
    source.player().SetMinDistance(0.0f);
    sound.transform().SetParent(&kart.transform(), false);
    // A zero offset puts the source exactly on the kart, so both share one world position.
    sound.transform().SetLocalPosition({0, 0, 0});
    source.Play();

    kart.transform().SetPosition({0, 0, 2});
    // The player gets its position when a frame runs, not when the transform is set.
    Frames(1);
    EXPECT_EQ(source.player().position(), glm::vec3(0, 0, 2));
    float left = 0, right = 0;
    AudioMixer::Main().Gains(source.player(), left, right);
    // Distance 2 of 10 leaves 0.8.
    EXPECT_NEAR(left, 0.8f, 1e-5f);
    kart.transform().SetPosition({0, 0, 8});
    ear.transform().SetPosition({0, 0, 3});  // the listener follows at a distance
    Frames(1);
    AudioMixer::Main().Gains(source.player(), left, right);
    // Both have moved: 8 - 3 is a distance of 5. A listener still at the origin would give 0.2.
    EXPECT_NEAR(left, 0.5f, 1e-5f);
    // The kart's scene goes: the source goes with it.
    DestroyImmediate(kart);
    // Destroying the parent takes its child along, and the source must leave the active list at
    // once, with no frame run in between.
    EXPECT_TRUE(AudioSource::Active().empty());
}

TEST_F(AudioSystemTest, ListenerPauseHoldsEverySource) {
    GameObject& go = GameObject::Create("Music");
    AudioSource& source = go.AddComponent<AudioSource>();
    source.SetClip(Clip(1.0f));
    source.Play();
    AudioListener::SetPause(true);
    RunFor(0.5);
    // The source has been started but must not use up any of its clip while the listener is
    // paused.
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    AudioListener::SetPause(false);
    RunFor(0.5);
    // Only the second half second counts. Had the pause let time through, the one-second clip
    // would be at its end by now.
    EXPECT_NEAR(source.time(), 0.5f, 0.02f);
}

}  // namespace
}  // namespace engine
