#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/device/MappedFile.h"

struct SDL_RWops;

namespace engine {

// Decoded sound: samples in [-1, 1], interleaved, mono or stereo, at the clip's own rate. Shared by the
// players that sound it. A 16-bit file keeps its samples as they are (half the memory of floats); they read
// as x / 32768. Loaded from a file, they are read where they lie in the mapped file, so a clip takes memory
// only for the parts that have been played.
class AudioClip {
public:
    // The samples, read as floats whichever way they are held.
    class Samples {
    public:
        size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        float operator[](size_t i) const { return floats_ ? floats_[i] : Unit(pcm16_[i]); }

    private:
        friend class AudioClip;
        Samples(const float* floats, const int16_t* pcm16, size_t size) : floats_(floats), pcm16_(pcm16), size_(size) {}
        const float* floats_;
        const int16_t* pcm16_;
        size_t size_;
    };

    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A WAV file (any format SDL reads), converted to float; more than two channels are mixed down to two.
    // Null and a logged error when the file cannot be read. The name defaults to the file name without its
    // extension.
    // A header with no sample data gives a clip of no samples. A file over 64 MiB or not a regular file
    // is refused unread (the error names it).
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, std::string name = {});
    // The same from a WAV file's bytes in memory.
    static std::shared_ptr<AudioClip> FromWavBytes(const void* data, size_t size, std::string name);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    size_t frames() const { return channels_ > 0 ? sampleCount() / channels_ : 0; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / frequency_ : 0.0f; }
    Samples samples() const {
        return pcm16_.empty() ? Samples(floats_.data(), nullptr, floats_.size()) : Samples(nullptr, pcm16_.data(), pcm16_.size());
    }
    float Sample(size_t frame, int channel) const { return samples()[frame * channels_ + channel]; }
    // The samples as held: exactly one of the two is set (both null for a clip of no samples).
    const float* floatSamples() const { return floats_.empty() ? nullptr : floats_.data(); }
    const int16_t* pcm16Samples() const { return pcm16_.empty() ? nullptr : pcm16_.data(); }
    // A held sample as a float.
    static float Unit(float sample) { return sample; }
    static float Unit(int16_t sample) { return static_cast<float>(sample) * (1.0f / 32768.0f); }

private:
    // The 16-bit samples `count` at `offset` in the mapped file.
    AudioClip(std::string name, int frequency, int channels, MappedFile file, size_t offset, size_t count);
    // Takes ownership of `source`; `what` names it in errors.
    static std::shared_ptr<AudioClip> Decode(SDL_RWops* source, const std::string& what, std::string name);

    size_t sampleCount() const { return pcm16_.empty() ? floats_.size() : pcm16_.size(); }

    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> floats_;
    std::vector<int16_t> ownPcm16_;   // 16-bit samples held in memory
    MappedFile file_;                 // or the file whose bytes they are
    std::span<const int16_t> pcm16_;  // the 16-bit samples, in either
};

}  // namespace engine
