/*
 * Holds the playback state that the mixer reads and moves on: one main voice for the clip and a
 * bounded list of one-shots. The methods here only set that state; the mixer advances the cursors
 * and clears a voice's active flag when it ends.
 */
#include "engine/audio/AudioPlayer.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

AudioPlayer::AudioPlayer(AudioMixer& mixer) : mixer_(&mixer) {
    oneShots_.reserve(kMaxOneShots);
    mixer_->Register(this);
}

AudioPlayer::AudioPlayer() : AudioPlayer(AudioMixer::Main()) {}

AudioPlayer::~AudioPlayer() {
    // The mixer's destructor nulls mixer_, so a player that outlives it skips this.
    if (mixer_) mixer_->Unregister(this);
}

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves it playing; a different one resets the main voice, which
    // then needs Play, while one-shots carry on.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    main_ = Voice{};
}

void AudioPlayer::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }
// The mixer scales its step by this, so 0 holds the cursor still and it never runs backwards.
void AudioPlayer::SetPitch(float pitch) { pitch_ = std::clamp(pitch, 0.0f, 3.0f); }
void AudioPlayer::SetSpatialBlend(float blend) { spatialBlend_ = std::clamp(blend, 0.0f, 1.0f); }
void AudioPlayer::SetMinDistance(float distance) { minDistance_ = std::max(distance, 0.0f); }
void AudioPlayer::SetMaxDistance(float distance) { maxDistance_ = std::max(distance, 0.0f); }

void AudioPlayer::Play() {
    paused_ = false;
    // Restarts from the first frame even when already playing. A missing or empty clip leaves the
    // voice inactive.
    main_ = Voice{clip_, 0.0, 1.0f, clip_ && clip_->frames() > 0};
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip || clip->frames() == 0) return;
    // The mixer only flags finished shots, so they are dropped here before they count towards the
    // limit.
    std::erase_if(oneShots_, [](const Voice& v) { return !v.active; });
    if (oneShots_.size() >= kMaxOneShots) oneShots_.erase(oneShots_.begin());  // the oldest gives way
    oneShots_.push_back(Voice{std::move(clip), 0.0, std::max(volumeScale, 0.0f), true});
}

void AudioPlayer::Pause() { paused_ = true; }

void AudioPlayer::UnPause() { paused_ = false; }

void AudioPlayer::Stop() {
    main_.active = false;
    main_.cursor = 0.0;
    oneShots_.clear();
    paused_ = false;
}

// Looks at this player's own pause only, not the mixer's global one.
bool AudioPlayer::isPlaying() const {
    if (paused_) return false;
    if (main_.active) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

float AudioPlayer::time() const {
    if (!clip_) return 0.0f;
    // The cursor counts clip frames: 22050 at 44100 Hz is 0.5 s.
    return static_cast<float>(main_.cursor / clip_->frequency());
}

void AudioPlayer::SetTime(float seconds) {
    if (!clip_) return;
    main_.cursor = std::clamp(static_cast<double>(seconds) * clip_->frequency(), 0.0,
                              static_cast<double>(clip_->frames()));
}

float AudioPlayer::DistanceGain(float distance) const {
    // The floor keeps the logarithmic gain from being 0 at every distance when the minimum is 0.
    // With a minimum of 1, a distance of 4 gives 1 / 4 = 0.25.
    const float minD = std::max(minDistance_, 1e-4f);
    switch (rolloffMode_) {
        case RolloffMode::Logarithmic:
            // Inverse distance, held at the maximum distance.
            return distance <= minD ? 1.0f : minD / std::min(distance, std::max(maxDistance_, minD));
        case RolloffMode::Linear:
            if (distance <= minD) return 1.0f;
            if (distance >= maxDistance_) return 0.0f;
            // Both checks above ensure a positive divisor. From 1 to 11, a distance of 6 gives 1 -
            // 5 / 10 = 0.5.
            return 1.0f - (distance - minD) / (maxDistance_ - minD);
        case RolloffMode::Custom:
            // The curve is read at the distance as a fraction of the maximum, held at 1 beyond it,
            // and negative values become silence.
            return std::max(customRolloff_.Evaluate(maxDistance_ > 0.0f ? std::min(distance / maxDistance_, 1.0f) : 1.0f),
                            0.0f);
    }
    return 1.0f;
}

}  // namespace engine
