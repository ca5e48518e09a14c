#pragma once

#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

// Decoded sound: float samples, interleaved, mono or stereo, at the clip's own rate. Shared by the players
// that sound it.
class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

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
    size_t frames() const { return channels_ > 0 ? samples_.size() / channels_ : 0; }
    // Seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames()) / frequency_ : 0.0f; }
    const std::vector<float>& samples() const { return samples_; }
    float Sample(size_t frame, int channel) const { return samples_[frame * channels_ + channel]; }

private:
    // Takes ownership of `source`; `what` names it in errors.
    static std::shared_ptr<AudioClip> Decode(SDL_RWops* source, const std::string& what, std::string name);
    // The common case read directly: a well-formed 16-bit PCM file of one or two channels. Null for any
    // other file, which the full decoder reads.
    static std::shared_ptr<AudioClip> DecodePcm16(const unsigned char* data, size_t size, const std::string& name);

    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
