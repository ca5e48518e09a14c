#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/data/InputFile.h"

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), channels_(std::clamp(channels, 1, 2)),
      samples_(std::move(samples)) {
    samples_.resize(samples_.size() - samples_.size() % channels_);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    std::string bytes;
    std::string error;
    if (!InputFile::Read(path, kMaxFileBytes, bytes, error)) {
        Log::Error("Audio: " + path + " " + error);
        return nullptr;
    }
    return Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), path, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const void* data, size_t size, std::string name) {
    if (size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Audio: cannot read " + name + ": too large");
        return nullptr;
    }
    return Decode(SDL_RWFromConstMem(data, static_cast<int>(size)), name, name);
}

std::shared_ptr<AudioClip> AudioClip::Decode(SDL_RWops* source, const std::string& what, std::string name) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!source || !SDL_LoadWAV_RW(source, 1, &spec, &buffer, &length)) {
        Log::Error("Audio: cannot read " + what + ": " + SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(spec.channels, 2);
    // Whole frames only: the converter works on them, and a header with no data is a clip of no samples.
    const Uint32 frameBytes = static_cast<Uint32>(SDL_AUDIO_BITSIZE(spec.format) / 8) * std::max<Uint32>(spec.channels, 1);
    if (frameBytes > 0) length -= length % frameBytes;
    if (length == 0 || frameBytes == 0) {
        SDL_FreeWAV(buffer);
        return std::make_shared<AudioClip>(std::move(name), spec.freq, channels, std::vector<float>());
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, channels, spec.freq) < 0) {
        Log::Error("Audio: cannot convert " + what + ": " + SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> work(static_cast<size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    if (!samples.empty()) std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), spec.freq, channels, std::move(samples));
}

namespace {

std::shared_ptr<AudioClip> LoadAudio(const std::filesystem::path& file, std::string& error) {
    std::shared_ptr<AudioClip> clip = AudioClip::LoadWav(file.string());
    if (!clip) error = "not a readable WAV file";
    return clip;
}

// A clip that is missing or broken stands in as silence.
const bool registered [[maybe_unused]] =
    Resources::RegisterKind<AudioClip>({".wav"}, LoadAudio) &&
    Resources::RegisterStandIn<AudioClip>([] { return std::make_shared<AudioClip>("Silence", 44100, 1, std::vector<float>()); });

}  // namespace

}  // namespace engine
