/*
 * Drives the mixer once per frame, either topping up SDL's queue with freshly mixed frames or,
 * with no device open, advancing the players by elapsed time. Open and Close pair the SDL audio
 * subsystem with the device, and a failed Open leaves Update on the silent path.
 */
#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kMaxFramesPerUpdate = AudioMixer::kSampleRate / 4;  // a stalled frame catches up at most this much

}  // namespace

AudioOutput::AudioOutput(AudioMixer& mixer) : mixer_(mixer) {}

AudioOutput::~AudioOutput() { Close(); }

bool AudioOutput::Open() {
    if (device_) return true;
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "); sound is off");
            return false;
        }
        subsystem_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = mixer_.sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts to whatever the device takes, so the queue is always our format.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("Audio: no audio device (") + SDL_GetError() + "); sound is off");
        // Undone so that a later Open starts afresh and Close does not quit the subsystem a second
        // time.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    buffer_.assign(static_cast<size_t>(kMaxFramesPerUpdate) * AudioMixer::kChannels, 0.0f);
    // SDL opens a device paused; queued sound would not play without this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// The device goes before its subsystem, and the cleared fields make a repeated call, such as the
// destructor's, do nothing.
void AudioOutput::Close() {
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

std::string AudioOutput::driver() const {
    const char* name = subsystem_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void AudioOutput::Update(double realDeltaTime) {
    if (!device_) {
        // At 48000 Hz, 0.0167 s is 801.6 frames: 801 are advanced and 0.6 waits for the next
        // update, so rounding does not build up into drift.
        pending_ += std::max(realDeltaTime, 0.0) * mixer_.sampleRate();
        const double whole = std::floor(pending_);
        pending_ -= whole;
        mixer_.Advance(static_cast<int>(whole));
        return;
    }
    const int frameBytes = static_cast<int>(sizeof(float)) * AudioMixer::kChannels;
    const int queued = static_cast<int>(SDL_GetQueuedAudioSize(device_)) / frameBytes;
    const int wanted = static_cast<int>((latency_ + realDeltaTime) * mixer_.sampleRate());
    // With 0.05 s latency, a 0.02 s frame and 2000 frames queued, about 3360 - 2000 = 1360 are
    // mixed. The cap is also the size of buffer_, so Mix stays within it.
    const int frames = std::min(wanted - queued, kMaxFramesPerUpdate);
    if (frames <= 0) return;
    mixer_.Mix(buffer_.data(), frames);
    SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * frameBytes));
}

}  // namespace engine
