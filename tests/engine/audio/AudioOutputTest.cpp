/*
 * Checks how AudioOutput moves an AudioMixer along when it was not opened, when opening fails, and
 * with SDL's dummy and disk drivers. In each case the players progress through calls to Update,
 * either by elapsed time or by filling the device's queue. SDL takes the driver name from the
 * environment, so a ScopedEnv has to be in place before Open is called.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Keeps the pointer and not a copy of the name, so the name must outlive this object; the
    // callers pass string literals. The old value is copied before setenv replaces it.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set, which differs from being set to an
        // empty string, so it is removed again.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

std::filesystem::path TempDir(const std::string& tag) {
    auto dir = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

std::shared_ptr<AudioClip> HalfSecond(float value) {
    return std::make_shared<AudioClip>("dc", AudioMixer::kSampleRate, 1,
                                       std::vector<float>(AudioMixer::kSampleRate / 2, value));
}

TEST(AudioOutput, WithoutADevicePlayersRunOnSilentlyByElapsedTime) {
    AudioMixer mixer;
    AudioOutput output(mixer);  // never opened: headless
    AudioPlayer player(mixer);
    player.SetClip(HalfSecond(0.5f));
    player.Play();
    // 29 frames come to 0.483 s, just short of the half-second clip. Two more make 0.517 s and
    // take it past the end.
    for (int frame = 0; frame < 29; ++frame) output.Update(1.0 / 60.0);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 29.0f / 60.0f, 1e-4f);
    for (int frame = 0; frame < 2; ++frame) output.Update(1.0 / 60.0);
    EXPECT_FALSE(player.isPlaying());
}

TEST(AudioOutput, MissingDriverCarriesOnSilently) {
    // Declared first so that it is destroyed last, after the output has gone.
    ScopedEnv driver("SDL_AUDIODRIVER", "nosuchdriver");
    AudioMixer mixer;
    AudioOutput output(mixer);
    LogCapture log;
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.hasDevice());
    // A machine without sound is a normal condition: it is reported once as information, not as an
    // error.
    EXPECT_EQ(log.Count("sound is off", LogLevel::Info), 1);
    EXPECT_EQ(log.Errors(), 0);
    AudioPlayer player(mixer);
    player.SetClip(HalfSecond(0.5f));
    player.Play();
    output.Update(0.25);
    EXPECT_NEAR(player.time(), 0.25f, 1e-4f);
}

TEST(AudioOutput, DummyDeviceTakesTheMix) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioMixer mixer;
    AudioOutput output(mixer);
    ASSERT_TRUE(output.Open());
    EXPECT_EQ(output.driver(), "dummy");
    AudioPlayer player(mixer);
    player.SetClip(HalfSecond(0.5f));
    player.Play();
    output.Update(1.0 / 60.0);
    // The exact time is left open because Update queues sound ahead of playback, so the player may
    // be further on than the elapsed 1/60 s.
    EXPECT_GT(player.time(), 0.0f);  // the queue was filled from the mixer
    output.Close();
    EXPECT_FALSE(output.hasDevice());
}

TEST(AudioOutput, DiskDeviceRecordsTheMixedSound) {
    const auto dir = TempDir("audio_disk");
    const std::string file = (dir / "out.raw").string();
    {
        // The inner scope closes the output and restores the environment before the recording is
        // read.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv path("SDL_DISKAUDIOFILE", file);
        AudioMixer mixer;
        AudioOutput output(mixer);
        ASSERT_TRUE(output.Open());
        AudioPlayer player(mixer);
        player.SetClip(HalfSecond(0.5f));
        player.SetVolume(0.5f);
        player.Play();
        // With no elapsed time given to Update, the amount queued follows from this latency. It is
        // longer than the delay below, so the queue does not run dry during the wait.
        output.SetLatency(0.2);
        output.Update(0.0);
        SDL_Delay(150);  // the disk driver writes at the playback rate
        output.Close();
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The division drops an incomplete float at the end of the file.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    int heard = 0;
    // Clip level 0.5 times volume 0.5 is 0.25, so silence around the sound is not counted.
    for (float s : samples)
        if (std::abs(s - 0.25f) < 1e-4f) ++heard;
    // A low bound, since how much gets written in the delay depends on timing. A thousand floats
    // are 500 stereo frames.
    EXPECT_GT(heard, 1000);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
