#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// An audio player on an object: it sounds from the object's world position (so a source parented under a
// moving kart follows it), plays its clip when enabled if playOnAwake is set, and stops when disabled.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    bool playOnAwake = true;

    AudioPlayer& player() { return player_; }
    const AudioPlayer& player() const { return player_; }

    const std::shared_ptr<const AudioClip>& clip() const { return player_.clip(); }
    void SetClip(std::shared_ptr<const AudioClip> clip) { player_.SetClip(std::move(clip)); }
    float volume() const { return player_.volume(); }
    void SetVolume(float volume) { player_.SetVolume(volume); }
    float pitch() const { return player_.pitch(); }
    void SetPitch(float pitch) { player_.SetPitch(pitch); }
    bool loop() const { return player_.loop(); }
    void SetLoop(bool loop) { player_.SetLoop(loop); }
    float spatialBlend() const { return player_.spatialBlend(); }
    void SetSpatialBlend(float blend) { player_.SetSpatialBlend(blend); }
    float maxDistance() const { return player_.maxDistance(); }
    void SetMaxDistance(float distance) { player_.SetMaxDistance(distance); }
    AudioPlayer::RolloffMode rolloffMode() const { return player_.rolloffMode(); }
    void SetRolloffMode(AudioPlayer::RolloffMode mode) { player_.SetRolloffMode(mode); }
    void SetCustomRolloff(RolloffCurve curve) { player_.SetCustomRolloff(std::move(curve)); }

    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    void Pause() { player_.Pause(); }
    void UnPause() { player_.UnPause(); }
    void Stop() { player_.Stop(); }
    bool isPlaying() const { return player_.isPlaying(); }
    float time() const { return player_.time(); }

    // Puts the player where the object is now (the audio system does this for every source each frame).
    void FollowObject();

    static const std::vector<AudioSource*>& Active() { return ActiveList(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<AudioSource>& type);

private:
    static std::vector<AudioSource*>& ActiveList();

    AudioPlayer player_;
    // What scene data sets, handed to the player at creation.
    std::shared_ptr<const AudioClip> dataClip_;
    float dataVolume_ = 1.0f;
    float dataPitch_ = 1.0f;
    bool dataLoop_ = false;
    float dataSpatialBlend_ = 0.0f;
    float dataMaxDistance_ = 500.0f;
};

}  // namespace engine
