#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"

namespace engine {

// A sound: PCM samples as floats in [-1, 1], channels interleaved. A clip loaded from a WAV file reads its
// header at load and decodes the samples the first time they are asked for, so folders of music cost
// nothing until they play.
class AudioClip : public Asset {
public:
    // A clip over samples made in code.
    AudioClip(int channels, int frequency, std::vector<float> interleaved);
    // Reads the header of a WAV file (integer PCM of 8, 16, 24 or 32 bits, or 32-bit float); null with
    // `error` set when it is not one.
    static std::unique_ptr<AudioClip> FromWavFile(const std::filesystem::path& file, std::string& error);

    int channels() const { return channels_; }
    // Sample frames per second.
    int frequency() const { return frequency_; }
    // Sample frames (one sample of every channel).
    int64_t samples() const { return frames_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.f; }
    // Interleaved samples (decoded now if they were not yet); empty if the file went bad since loading.
    const std::vector<float>& data() const;
    bool decoded() const { return decoded_; }

private:
    AudioClip() = default;
    struct Format {
        int encoding = 0;  // 1 integer PCM, 3 float
        int bitsPerSample = 0;
        uint64_t dataOffset = 0;
        uint64_t dataBytes = 0;
    };

    int channels_ = 0;
    int frequency_ = 0;
    int64_t frames_ = 0;
    std::filesystem::path file_;
    Format format_;
    mutable bool decoded_ = true;
    mutable std::vector<float> data_;
};

}  // namespace engine
