#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>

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
      ownPcm16_(std::move(samples)) {
    ownPcm16_.resize(ownPcm16_.size() - ownPcm16_.size() % channels_);
    pcm16_ = ownPcm16_;
}

AudioClip::AudioClip(std::string name, int frequency, int channels, MappedFile file, size_t offset, size_t count)
    : name_(std::move(name)), frequency_(std::max(frequency, 1)), channels_(std::clamp(channels, 1, 2)),
      file_(std::move(file)) {
    if (count > 0) pcm16_ = {reinterpret_cast<const int16_t*>(file_.data() + offset), count - count % channels_};
}

namespace {

uint32_t Read32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t Read16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Where the common case keeps its samples: a well-formed 16-bit PCM file of one or two channels.
struct Pcm16Layout {
    int channels = 0;
    int frequency = 0;
    size_t offset = 0;  // of the first sample
    size_t count = 0;   // samples, whole frames only, as the full decoder keeps them
};

// The layout of such a file of `size` bytes from its first `known` bytes at `data` (all of them or a
// head); nothing for any other file, which the full decoder reads, or when the head is too short to tell.
std::optional<Pcm16Layout> FindPcm16(const unsigned char* data, size_t known, size_t size) {
    // The RIFF header must account for the whole file, the format must come before the data, and the data
    // must be there in full: anything looser or stranger is the full decoder's to judge.
    if (known < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0 ||
        Read32(data + 4) != size - 8)
        return std::nullopt;
    int channels = 0, frequency = 0;
    for (size_t at = 12; at + 8 <= size;) {
        if (at + 8 > known) return std::nullopt;
        const uint32_t chunk = Read32(data + at + 4);
        const unsigned char* body = data + at + 8;
        if (chunk > size - at - 8) return std::nullopt;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (chunk < 16 || at + 8 + 16 > known || Read16(body) != 1) return std::nullopt;
            channels = Read16(body + 2);
            const uint32_t rate = Read32(body + 4);
            if (channels < 1 || channels > 2 || rate == 0 || rate > INT32_MAX || Read16(body + 12) != channels * 2 ||
                Read16(body + 14) != 16 || Read32(body + 8) != rate * channels * 2)
                return std::nullopt;
            frequency = static_cast<int>(rate);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            if (channels == 0) return std::nullopt;
            return Pcm16Layout{channels, frequency, at + 8, chunk / (2 * channels) * channels};
        }
        at += 8 + chunk + (chunk & 1);
    }
    return std::nullopt;
}

std::vector<int16_t> CopyPcm16(const unsigned char* data, const Pcm16Layout& layout) {
    std::vector<int16_t> samples(layout.count);
    for (size_t i = 0; i < layout.count; ++i) samples[i] = static_cast<int16_t>(Read16(data + layout.offset + 2 * i));
    return samples;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    // The layout is read from the file's head rather than through the mapping: a page touched there
    // would bring its neighbours in with it, which for a small clip is all of it.
    constexpr size_t kHeadBytes = 4096;
    std::string head;
    MappedFile file;
    std::string error;
    if (!InputFile::ReadHead(path, kMaxFileBytes, kHeadBytes, head, error) || !file.Open(path, kMaxFileBytes, error)) {
        Log::Error("Audio: " + path + " " + error);
        return nullptr;
    }
    auto pcm = FindPcm16(reinterpret_cast<const unsigned char*>(head.data()), head.size(), file.size());
    // A head too short to tell (long chunks before the samples): read through the mapping after all.
    if (!pcm && head.size() < file.size()) pcm = FindPcm16(file.data(), file.size(), file.size());
    if (pcm) {
        // In place where the bytes are the samples as this machine reads them (the mapping starts on a
        // page, so an even offset is aligned).
        if (std::endian::native == std::endian::little && pcm->offset % alignof(int16_t) == 0)
            return std::shared_ptr<AudioClip>(
                new AudioClip(std::move(name), pcm->frequency, pcm->channels, std::move(file), pcm->offset, pcm->count));
        return std::make_shared<AudioClip>(std::move(name), pcm->frequency, pcm->channels, CopyPcm16(file.data(), *pcm));
    }
    return Decode(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), path, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const void* data, size_t size, std::string name) {
    if (size > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Audio: cannot read " + name + ": too large");
        return nullptr;
    }
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (const auto pcm = FindPcm16(bytes, size, size))
        return std::make_shared<AudioClip>(std::move(name), pcm->frequency, pcm->channels, CopyPcm16(bytes, *pcm));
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
