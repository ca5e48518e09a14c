/*
 * Plays synthetic clips through AudioPlayer objects attached to an AudioMixer and checks the
 * interleaved stereo floats that come out. Playback moves on when a test calls Mix or Advance, so
 * results depend on frame counts and not on a clock. Constant clips make the output equal to the
 * product of the gains, and sine clips let the pitch be counted. The fixture's mixer outlives the
 * players, which are locals of the test bodies; the lifetime tests create their own mixers to vary
 * that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioPlayer.h"

namespace engine {
namespace {

constexpr int kRate = AudioMixer::kSampleRate;

// A constant signal stays the same under interpolation, so an output sample shows the gain
// directly, wherever in the clip it was taken.
std::shared_ptr<AudioClip> Constant(float value, int frames, int frequency = kRate) {
    return std::make_shared<AudioClip>("dc", frequency, 1, std::vector<float>(frames, value));
}

std::shared_ptr<AudioClip> Sine(float hz, float seconds, int frequency = kRate) {
    std::vector<float> s(static_cast<size_t>(seconds * frequency));
    // The phase starts at zero and counts in the clip's own rate: 500 Hz at 24000 gives 48 samples
    // a period.
    for (size_t i = 0; i < s.size(); ++i) s[i] = std::sin(2.0f * std::numbers::pi_v<float> * hz * i / frequency);
    return std::make_shared<AudioClip>("sine", frequency, 1, std::move(s));
}

// Upward zero crossings of the left channel: the pitch in Hz over a second of sound.
int Crossings(const std::vector<float>& stereo, size_t fromFrame, size_t toFrame) {
    int count = 0;
    // Starts one frame late because each step looks at the frame before, and steps by two floats
    // to stay on the left channel. A sample of exactly zero counts as the upper side, so a
    // crossing that lands on it is counted once. The sine's opening zero has no negative sample
    // before it and is not counted, one reason why callers allow a difference of 2.
    for (size_t f = fromFrame + 1; f < toFrame; ++f)
        if (stereo[(f - 1) * 2] < 0.0f && stereo[f * 2] >= 0.0f) ++count;
    return count;
}

class AudioMixerTest : public ::testing::Test {
protected:
    std::vector<float> MixFrames(int frames) {
        // Two floats for each frame, left then right.
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        mixer.Mix(out.data(), frames);
        return out;
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, VolumeMasterVolumeAndMuteScaleTheOutput) {
    AudioPlayer player(mixer);
    player.SetClip(Constant(0.5f, kRate));
    player.SetVolume(0.5f);
    player.Play();
    std::vector<float> out = MixFrames(256);
    // Clip level 0.5 times volume 0.5; the master volume then halves it again to 0.125.
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.25f);
    mixer.SetMasterVolume(0.5f);
    out = MixFrames(16);
    EXPECT_FLOAT_EQ(out[0], 0.125f);
    player.SetMute(true);
    out = MixFrames(16);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
}

TEST_F(AudioMixerTest, PitchChangesTheRateNotJustTheLabel) {
    AudioPlayer player(mixer);
    player.SetClip(Sine(1000.0f, 1.0f));
    player.SetPitch(2.0f);
    player.Play();
    const std::vector<float> out = MixFrames(kRate);
    EXPECT_NEAR(Crossings(out, 0, kRate / 2), 1000, 2);  // 2000 Hz over half a second
    // Twice the rate: the one-second clip is over after half a second, and silence follows.
    EXPECT_FALSE(player.isPlaying());
    // Skips two frames past the halfway point, so that the interpolated tail of the clip is not
    // taken for sound.
    for (size_t f = kRate / 2 + 2; f < kRate; ++f) ASSERT_EQ(out[f * 2], 0.0f) << f;
}

TEST_F(AudioMixerTest, ClipAtAnotherRateIsResampled) {
    AudioPlayer player(mixer);
    player.SetClip(Sine(500.0f, 1.0f, 24000));
    player.Play();
    const std::vector<float> out = MixFrames(kRate / 2);
    // Half a second of 500 Hz is 250 periods. Without resampling, the 24000 Hz clip would play at
    // double speed and give about 500.
    EXPECT_NEAR(Crossings(out, 0, kRate / 2), 250, 2);
    EXPECT_NEAR(player.time(), 0.5f, 1e-3f);
    EXPECT_TRUE(player.isPlaying());
}

TEST_F(AudioMixerTest, LoopKeepsPlayingAndStopSilences) {
    AudioPlayer player(mixer);
    // The mix below is ten times as long as this clip, so a gap or dip at any of the wraps would
    // break the constant level.
    player.SetClip(Constant(0.5f, 100));
    player.SetLoop(true);
    player.Play();
    std::vector<float> out = MixFrames(1000);
    EXPECT_TRUE(player.isPlaying());
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.5f);
    player.Stop();
    EXPECT_FALSE(player.isPlaying());
    // Stop goes back to the start, whereas Pause keeps the position.
    EXPECT_EQ(player.time(), 0.0f);
    out = MixFrames(10);
    EXPECT_EQ(out[0], 0.0f);
}

TEST_F(AudioMixerTest, OneShotsOverlapEachOtherAndTheClip) {
    AudioPlayer player(mixer);
    const auto shot = Constant(0.25f, 100);
    player.PlayOneShot(shot);
    // The second argument scales this shot alone: 0.25 * 0.5 adds 0.125 to the first shot's 0.25.
    player.PlayOneShot(shot, 0.5f);
    std::vector<float> out = MixFrames(50);
    EXPECT_FLOAT_EQ(out[0], 0.25f + 0.125f);
    player.SetClip(Constant(0.1f, 1000));
    player.Play();  // the clip starts; the one-shots go on
    out = MixFrames(10);
    EXPECT_FLOAT_EQ(out[0], 0.1f + 0.375f);
    // The shots are 60 frames into their 100 by now, so this takes them past their end while the
    // clip reaches frame 110 of 1000.
    MixFrames(100);
    EXPECT_TRUE(player.isPlaying());  // the clip still runs after the shots ended
    out = MixFrames(1);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
}

TEST_F(AudioMixerTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    AudioPlayer player(mixer);
    player.SetClip(Constant(0.5f, kRate));
    player.Play();
    // 4800 frames have to be a tenth of a second for the times below, which ties this test to a
    // mixer rate of 48000.
    MixFrames(4800);
    player.Pause();
    EXPECT_FALSE(player.isPlaying());
    std::vector<float> out = MixFrames(4800);
    EXPECT_EQ(out[0], 0.0f);
    // The 4800 frames mixed during the pause do not count.
    EXPECT_NEAR(player.time(), 0.1f, 1e-4f);
    player.UnPause();
    out = MixFrames(4800);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_NEAR(player.time(), 0.2f, 1e-4f);
    player.Play();  // from the start again
    EXPECT_EQ(player.time(), 0.0f);
}

TEST_F(AudioMixerTest, ListenerPauseStopsEveryPlayer) {
    AudioPlayer player(mixer);
    player.SetClip(Constant(0.5f, kRate));
    player.Play();
    mixer.SetPaused(true);
    // The player was started and not stopped. The pause on the mixer silences it and holds its
    // time at zero, and it resumes without another Play.
    EXPECT_EQ(MixFrames(10)[0], 0.0f);
    EXPECT_EQ(player.time(), 0.0f);
    mixer.SetPaused(false);
    EXPECT_FLOAT_EQ(MixFrames(10)[0], 0.5f);
}

TEST_F(AudioMixerTest, DistanceFadesBySelectedRolloff) {
    AudioPlayer player(mixer);
    player.SetMinDistance(1.0f);
    player.SetMaxDistance(10.0f);
    struct Case {
        AudioPlayer::RolloffMode mode;
        float distance;
        float gain;
    };
    player.SetCustomRolloff(RolloffCurve({{0.0f, 1.0f}, {0.5f, 0.2f}, {1.0f, 0.0f}}));
    // Linear runs from the minimum to the maximum distance: (10 - 5.5) / (10 - 1) is 0.5, and
    // anything nearer than the minimum is 1. Logarithmic is minimum over distance, 1 / 4, and
    // stops falling at the maximum, so 40 gives 1 / 10. Custom looks up distance over maximum: 7.5
    // / 10 is halfway between the keys 0.2 and 0.
    const Case cases[] = {
        {AudioPlayer::RolloffMode::Linear, 0.5f, 1.0f},   {AudioPlayer::RolloffMode::Linear, 5.5f, 0.5f},
        {AudioPlayer::RolloffMode::Linear, 12.0f, 0.0f},  {AudioPlayer::RolloffMode::Logarithmic, 4.0f, 0.25f},
        {AudioPlayer::RolloffMode::Logarithmic, 40.0f, 0.1f}, {AudioPlayer::RolloffMode::Custom, 5.0f, 0.2f},
        {AudioPlayer::RolloffMode::Custom, 7.5f, 0.1f},  {AudioPlayer::RolloffMode::Custom, 30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        player.SetRolloffMode(c.mode);
        EXPECT_NEAR(player.DistanceGain(c.distance), c.gain, 1e-5f);
    }
}

TEST_F(AudioMixerTest, SpatialBlendAttenuatesAndPansAroundTheListener) {
    AudioPlayer player(mixer);
    player.SetClip(Constant(1.0f, kRate));
    player.SetRolloffMode(AudioPlayer::RolloffMode::Linear);
    player.SetMinDistance(0.0f);
    player.SetMaxDistance(10.0f);
    player.SetPosition({0.0f, 0.0f, 5.0f});  // straight ahead, half-way out
    player.Play();
    float left = 0, right = 0;
    player.SetSpatialBlend(1.0f);
    mixer.Gains(player, left, right);
    // Halfway to the maximum the fade is 0.5. A source straight ahead gets that full value in both
    // channels, with no loss from panning.
    EXPECT_NEAR(left, 0.5f, 1e-5f);
    EXPECT_NEAR(right, 0.5f, 1e-5f);
    player.SetSpatialBlend(0.5f);  // half 2D: between full and faded
    mixer.Gains(player, left, right);
    // The blend mixes the unfaded level 1 with the faded 0.5 in equal parts.
    EXPECT_NEAR(left, 0.75f, 1e-5f);
    player.SetSpatialBlend(0.0f);
    player.SetPosition({0.0f, 0.0f, 50.0f});  // 2D ignores the distance
    mixer.Gains(player, left, right);
    EXPECT_NEAR(left, 1.0f, 1e-5f);

    // To the listener's right; then the listener turns round and it is on the left.
    player.SetSpatialBlend(1.0f);
    player.SetPosition({5.0f, 0.0f, 0.0f});
    std::vector<float> out = MixFrames(4);
    EXPECT_GT(out[1], out[0]);
    // Half a turn about the up axis swaps the listener's left and right without changing the
    // distance.
    mixer.SetListener({0, 0, 0}, glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));
    out = MixFrames(4);
    EXPECT_GT(out[0], out[1]);
    // The listener walks up to the source: full level.
    mixer.SetListener({5, 0, 0}, glm::quat(1, 0, 0, 0));
    out = MixFrames(4);
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST_F(AudioMixerTest, SilentAdvanceMatchesMixing) {
    AudioMixer silent;
    AudioPlayer heard(mixer), unheard(silent);
    for (AudioPlayer* p : {&heard, &unheard}) {
        p->SetClip(Constant(0.5f, 3000));
        p->SetPitch(1.5f);
        p->Play();
    }
    // The clip ends inside the third step. The remaining steps check that both mixers also agree
    // on the state and time of a finished player.
    for (int step = 0; step < 6; ++step) {
        MixFrames(800);
        silent.Advance(800);
        ASSERT_EQ(heard.isPlaying(), unheard.isPlaying()) << step;
        ASSERT_NEAR(heard.time(), unheard.time(), 1e-6f) << step;
    }
    EXPECT_FALSE(unheard.isPlaying());  // 3000 frames at 1.5x are over after 2000 output frames
}

TEST_F(AudioMixerTest, SixteenBitClipMixesToTheSameFloatsAsItsFloatCopy) {
    // Mono and stereo, resampled (between samples) and looping (the wrap to the start interpolated too).
    for (int channels : {1, 2}) {
        std::vector<int16_t> pcm16;
        // Multiplying by a large odd number scatters the values over the 16-bit range, so
        // neighbours differ widely and a mistake in interpolation shows.
        for (int i = 0; i < 997 * channels; ++i) pcm16.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
        std::vector<float> floats;
        for (int16_t s : pcm16) floats.push_back(static_cast<float>(s) / 32768.0f);
        std::vector<float> mixed[2];
        for (int held = 0; held < 2; ++held) {
            AudioMixer own;
            AudioPlayer player(own);
            // The element type of the vector selects the constructor, and so whether the clip
            // holds 16-bit or float samples.
            player.SetClip(held ? std::make_shared<AudioClip>("pcm", 22050, channels, pcm16)
                                : std::make_shared<AudioClip>("float", 22050, channels, floats));
            EXPECT_EQ(player.clip()->Sample(996, channels - 1), floats.back());
            player.SetLoop(true);
            player.SetPitch(1.3f);
            player.SetVolume(0.7f);
            player.Play();
            // At 22050 * 1.3 source frames a second, 4000 output frames use about 2389 source
            // frames, enough to wrap the 997-frame clip twice.
            mixed[held].resize(4000 * 2);
            own.Mix(mixed[held].data(), 4000);
        }
        // Exact equality: both forms must go through the same arithmetic, with no tolerance for
        // rounding.
        EXPECT_EQ(mixed[0], mixed[1]) << channels << " channel(s)";
    }
}

TEST(AudioPlayerLifetime, PlayersLeaveTheirMixerEitherWay) {
    // Held by pointer so that it can be destroyed while a player still exists.
    auto mixer = std::make_unique<AudioMixer>();
    {
        AudioPlayer a(*mixer);
        EXPECT_EQ(mixer->playerCount(), 1u);
    }
    EXPECT_EQ(mixer->playerCount(), 0u);
    AudioPlayer orphan(*mixer);
    mixer.reset();  // the player outlives its mixer without dangling
    // No expectation follows: returning without touching the destroyed mixer is what is tested.
    orphan.Play();
}

TEST(AudioPlayerLifetime, NewClipStopsTheOldOne) {
    AudioMixer mixer;
    AudioPlayer player(mixer);
    player.SetClip(Constant(0.5f, 100));
    player.Play();
    // Setting a clip while another plays leaves the player stopped, so the new one needs its own
    // Play.
    player.SetClip(Constant(0.5f, 100, 22050));
    EXPECT_FALSE(player.isPlaying());
    player.SetClip(nullptr);
    player.Play();  // nothing to play
    EXPECT_FALSE(player.isPlaying());
}

}  // namespace
}  // namespace engine
