#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class AudioPlayer;

// Mixes every registered player into stereo float frames at a fixed rate, heard from one listener. Runs on
// the main thread: the output pulls from it once per frame (the device queue, or nothing when silent).
class AudioMixer {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    // The engine's mixer.
    static AudioMixer& Main();

    explicit AudioMixer(int sampleRate = kSampleRate) : sampleRate_(sampleRate) {}
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int sampleRate() const { return sampleRate_; }
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    // Pauses every player at once (the listener's pause), keeping their own pause flags.
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetListener(glm::vec3 position, glm::quat rotation);
    glm::vec3 listenerPosition() const { return listenerPosition_; }

    // Writes the next `frames` stereo frames (2 floats each) into out, moving every player on.
    void Mix(float* out, int frames);
    // Moves every player on by `frames` without making sound (no device).
    void Advance(int frames);
    size_t playerCount() const { return players_.size(); }

    // Left and right gains of a player at its place, volume and blend included.
    void Gains(const AudioPlayer& player, float& left, float& right) const;

private:
    friend class AudioPlayer;
    void Register(AudioPlayer* player) { players_.push_back(player); }
    void Unregister(AudioPlayer* player);
    void Run(float* out, int frames);

    int sampleRate_;
    float masterVolume_ = 1.0f;
    bool paused_ = false;
    glm::vec3 listenerPosition_{0.0f};
    glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<AudioPlayer*> players_;
};

}  // namespace engine
