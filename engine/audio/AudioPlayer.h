#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RolloffCurve.h"

namespace engine {

class AudioMixer;

// One sound source: a clip with volume, pitch (the playback rate: 2 plays twice as fast and an octave up),
// looping, one-shots that overlap the main clip, and a 3D blend that fades it over distance from the
// listener. Registered with a mixer for its whole life; without an audio device the mixer still moves it on,
// so playing and stopping behave the same, silently.
class AudioPlayer {
public:
    enum class RolloffMode { Logarithmic, Linear, Custom };

    explicit AudioPlayer(AudioMixer& mixer);
    AudioPlayer();  // on the engine's mixer
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);    // 0..3
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // 0: plain stereo at full volume wherever it is; 1: fully placed in the world.
    float spatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float minDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float maxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    RolloffMode rolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(RolloffMode mode) { rolloffMode_ = mode; }
    const RolloffCurve& customRolloff() const { return customRolloff_; }
    void SetCustomRolloff(RolloffCurve curve) { customRolloff_ = std::move(curve); }
    glm::vec3 position() const { return position_; }
    void SetPosition(glm::vec3 position) { position_ = position; }

    // From the start of the clip (a paused or playing clip restarts).
    void Play();
    // The clip once more on top of whatever plays, at volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Silences the clip and every one-shot.
    void Stop();
    // The clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the main clip, seconds.
    float time() const;
    void SetTime(float seconds);

    // Gain from distance, before the blend: 1 up to the minimum distance, then by the roll-off.
    float DistanceGain(float distance) const;

    // One sounding clip, as the mixer runs it.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double cursor = 0.0;  // in clip frames
        float volumeScale = 1.0f;
        bool active = false;
    };

private:
    friend class AudioMixer;
    static constexpr size_t kMaxOneShots = 16;

    AudioMixer* mixer_;
    std::shared_ptr<const AudioClip> clip_;
    Voice main_;
    std::vector<Voice> oneShots_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool paused_ = false;
    float spatialBlend_ = 0.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    RolloffMode rolloffMode_ = RolloffMode::Logarithmic;
    RolloffCurve customRolloff_;
    glm::vec3 position_{0.0f};
};

}  // namespace engine
