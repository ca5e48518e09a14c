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
      floats_(std::move(samples)) {
    floats_.resize(floats_.size() - floats_.size() % channels_);
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), channels_(std::clamp(channels, 1, 2)),
      pcm16_(std::move(samples)) {
    pcm16_.resize(pcm16_.size() - pcm16_.size() % channels_);
}

namespace {

uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    std::string bytes;
    std::string error;
    if (!InputFile::Read(path, kMaxFileBytes, bytes, error)) {
        Log::Error("Audio: " + path + " " + error);
        return nullptr;
    }
    if (auto clip = DecodePcm16(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), name)) return clip;
    return Decode(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), path, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const void* data, size_t size, std::string name) {
    if (size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Audio: cannot read " + name + ": too large");
        return nullptr;
    }
    if (auto clip = DecodePcm16(static_cast<const unsigned char*>(data), size, name)) return clip;
    return Decode(SDL_RWFromConstMem(data, static_cast<int>(size)), name, name);
}

std::shared_ptr<AudioClip> AudioClip::DecodePcm16(const unsigned char* data, size_t size, const std::string& name) {
    // The RIFF header must account for the whole file, the format must come before the data, and the data
    // must be there in full: anything looser or stranger is the full decoder's to judge.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0 ||
        Read32(data + 4) != size - 8)
        return nullptr;
    int channels = 0, frequency = 0;
    for (size_t at = 12; at + 8 <= size;) {
        const uint32_t chunk = Read32(data + at + 4);
        const unsigned char* body = data + at + 8;
        if (chunk > size - at - 8) return nullptr;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (chunk < 16 || Read16(body) != 1) return nullptr;
            channels = Read16(body + 2);
            const uint32_t rate = Read32(body + 4);
            if (channels < 1 || channels > 2 || rate == 0 || rate > INT32_MAX || Read16(body + 12) != channels * 2 ||
                Read16(body + 14) != 16 || Read32(body + 8) != rate * channels * 2)
                return nullptr;
            frequency = static_cast<int>(rate);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (channels == 0) return nullptr;
            // Whole frames only, as the full decoder keeps them.
            const size_t count = chunk / (2 * channels) * channels;
            std::vector<int16_t> samples(count);
            for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(Read16(body + 2 * i));
            return std::make_shared<AudioClip>(name, frequency, channels, std::move(samples));
        }
        at += 8 + chunk + (chunk & 1);
    }
    return nullptr;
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
