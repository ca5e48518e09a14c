#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/audio/AudioPlayer.h"

namespace engine {
namespace {

// Adds `frames` output frames of a clip's samples (as held: floats or 16-bit) from the voice's cursor on.
// False once a non-looping voice has run off its end.
template <typename T>
bool MixVoice(AudioPlayer::Voice& voice, const T* samples, double step, bool loop, float* out, int frames, float left,
              float right) {
    const AudioClip& clip = *voice.clip;
    const double length = static_cast<double>(clip.frames());
    const size_t last = clip.frames() - 1;
    const bool stereo = clip.channels() == 2;
    const size_t channels = stereo ? 2 : 1;
    for (int f = 0; f < frames; ++f) {
        const size_t i = static_cast<size_t>(voice.cursor);
        const float t = static_cast<float>(voice.cursor - static_cast<double>(i));
        // The next frame for interpolation: the start again on a loop, the last one held otherwise.
        const size_t j = i < last ? i + 1 : (loop ? 0 : last);
        const float li = AudioClip::Unit(samples[i * channels]), lj = AudioClip::Unit(samples[j * channels]);
        const float l = li + (lj - li) * t;
        float r = l;
        if (stereo) {
            const float ri = AudioClip::Unit(samples[i * 2 + 1]), rj = AudioClip::Unit(samples[j * 2 + 1]);
            r = ri + (rj - ri) * t;
        }
        out[f * 2] += l * left;
        out[f * 2 + 1] += r * right;
        voice.cursor += step;
        if (voice.cursor >= length) {
            if (!loop) return false;
            voice.cursor = std::fmod(voice.cursor, length);
        }
    }
    return true;
}

// Moves a voice on by `frames` output frames at `step` clip frames each; when out is set, adds its sound.
// False once a non-looping voice has run off its end.
bool RunVoice(AudioPlayer::Voice& voice, double step, bool loop, float* out, int frames, float left, float right) {
    const AudioClip& clip = *voice.clip;
    if (!out) {
        const double length = static_cast<double>(clip.frames());
        voice.cursor += step * frames;
        if (voice.cursor < length) return true;
        if (!loop) return false;
        voice.cursor = std::fmod(voice.cursor, length);
        return true;
    }
    if (const int16_t* pcm16 = clip.pcm16Samples()) return MixVoice(voice, pcm16, step, loop, out, frames, left, right);
    return MixVoice(voice, clip.floatSamples(), step, loop, out, frames, left, right);
}

}  // namespace

AudioMixer& AudioMixer::Main() {
    static AudioMixer mixer;
    return mixer;
}

AudioMixer::~AudioMixer() {
    for (AudioPlayer* player : players_) player->mixer_ = nullptr;
}

void AudioMixer::SetMasterVolume(float volume) { masterVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::SetListener(glm::vec3 position, glm::quat rotation) {
    listenerPosition_ = position;
    listenerRotation_ = rotation;
}

void AudioMixer::Unregister(AudioPlayer* player) { std::erase(players_, player); }

void AudioMixer::Gains(const AudioPlayer& player, float& left, float& right) const {
    float gain = player.mute_ ? 0.0f : player.volume_ * masterVolume_;
    float pan = 0.0f;
    if (player.spatialBlend_ > 0.0f) {
        const glm::vec3 offset = player.position_ - listenerPosition_;
        const float distance = glm::length(offset);
        gain *= 1.0f + (player.DistanceGain(distance) - 1.0f) * player.spatialBlend_;
        if (distance > 1e-4f) {
            const glm::vec3 listenerRight = listenerRotation_ * glm::vec3(1.0f, 0.0f, 0.0f);
            pan = glm::dot(offset / distance, listenerRight) * player.spatialBlend_;
        }
    }
    // Balance that keeps a centred sound at full level in both ears.
    left = gain * std::min(1.0f, 1.0f - pan);
    right = gain * std::min(1.0f, 1.0f + pan);
}

void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * frames * kChannels);
    Run(out, frames);
}

void AudioMixer::Advance(int frames) {
    if (frames > 0) Run(nullptr, frames);
}

void AudioMixer::Run(float* out, int frames) {
    if (paused_) return;
    for (AudioPlayer* player : players_) {
        if (player->paused_) continue;
        float left = 0.0f, right = 0.0f;
        Gains(*player, left, right);
        auto run = [&](AudioPlayer::Voice& voice, bool loop) {
            if (!voice.active || !voice.clip || voice.clip->frames() == 0) return;
            const double step = static_cast<double>(voice.clip->frequency()) / sampleRate_ * player->pitch_;
            voice.active = RunVoice(voice, step, loop, out, frames, left * voice.volumeScale, right * voice.volumeScale);
            if (!voice.active) voice.cursor = 0.0;
        };
        run(player->main_, player->loop_);
        for (AudioPlayer::Voice& shot : player->oneShots_) run(shot, false);
    }
}

}  // namespace engine
