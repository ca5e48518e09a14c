/*
 * Loads WAV audio in two stages. FromWavFile walks the chunks, checks the format and records where
 * the samples lie without reading them; the first data call opens the file again at that place and
 * converts the samples to floats, so the file must still be there unchanged. Clips built from
 * samples in code start out decoded and never touch a file.
 */
#include "engine/assets/AudioClip.h"

#include <cstring>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Bytes are joined lowest first whatever the host's order: 44 AC 00 00 gives 0xAC44, which is
// 44100. The top byte is cast first because, as a promoted int, its high bit would shift into the
// sign.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

AudioClip::AudioClip(int channels, int frequency, std::vector<float> interleaved)
    : channels_(channels), frequency_(frequency), data_(std::move(interleaved)) {
    frames_ = channels_ > 0 ? static_cast<int64_t>(data_.size()) / channels_ : 0;
}

std::unique_ptr<AudioClip> AudioClip::FromWavFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "not a WAV file";
        return nullptr;
    }
    std::unique_ptr<AudioClip> clip(new AudioClip());
    bool haveFormat = false, haveData = false;
    uint64_t offset = 12;
    unsigned char header[8];
    // The two chunks may come in either order; others are skipped by their size.
    while (!(haveFormat && haveData) && in.read(reinterpret_cast<char*>(header), 8)) {
        const uint32_t size = U32(header + 4);
        offset += 8;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            unsigned char fmt[40] = {};
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), std::min<uint32_t>(size, sizeof fmt))) break;
            int encoding = U16(fmt);
            // The extensible form names the real encoding in the first two bytes of its sub-format.
            if (encoding == 0xFFFE && size >= 26) encoding = U16(fmt + 24);
            clip->format_.encoding = encoding;
            clip->channels_ = U16(fmt + 2);
            clip->frequency_ = static_cast<int>(U32(fmt + 4));
            clip->format_.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(header, "data", 4) == 0) {
            clip->format_.dataOffset = offset;
            clip->format_.dataBytes = size;
            haveData = true;
        }
        offset += size + (size & 1);  // chunks are padded to even sizes
        // Seeking to an absolute offset makes up for a format chunk that was read only in part.
        in.seekg(static_cast<std::streamoff>(offset));
    }
    const Format& f = clip->format_;
    const bool integer = f.encoding == 1 && (f.bitsPerSample == 8 || f.bitsPerSample == 16 ||
                                             f.bitsPerSample == 24 || f.bitsPerSample == 32);
    const bool floating = f.encoding == 3 && f.bitsPerSample == 32;
    if (!haveFormat || !haveData) {
        error = "WAV file without format or data";
        return nullptr;
    }
    if (!(integer || floating) || clip->channels_ <= 0 || clip->frequency_ <= 0) {
        error = "unsupported WAV encoding " + std::to_string(f.encoding) + " with " + std::to_string(f.bitsPerSample) +
                " bits";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
    // A data size past the end of the file (a stream that was cut) keeps what is there.
    clip->format_.dataBytes = std::min(f.dataBytes, fileSize > f.dataOffset ? fileSize - f.dataOffset : 0);
    const uint64_t frameBytes = static_cast<uint64_t>(clip->channels_) * (f.bitsPerSample / 8);
    // A trailing partial frame is dropped: 16-bit stereo takes 4 bytes a frame, so 10 bytes give 2
    // frames. The checks above keep the divisor from being 0.
    clip->frames_ = static_cast<int64_t>(clip->format_.dataBytes / frameBytes);
    clip->file_ = file;
    // The flag is true by default, for samples given in code; data reads the file only when it is
    // cleared.
    clip->decoded_ = false;
    return clip;
}

const std::vector<float>& AudioClip::data() const {
    if (decoded_) return data_;
    // Set before reading, so a failed read is logged once and later calls return the empty vector
    // without trying again.
    decoded_ = true;
    const int bytes = format_.bitsPerSample / 8;
    const size_t count = static_cast<size_t>(frames_) * static_cast<size_t>(channels_);
    std::vector<unsigned char> raw(count * static_cast<size_t>(bytes));
    std::ifstream in(file_, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(format_.dataOffset));
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) {
        Log::Error("[Audio] Cannot read the samples of " + file_.string());
        return data_;
    }
    data_.resize(count);
    const unsigned char* p = raw.data();
    for (size_t i = 0; i < count; ++i, p += bytes) {
        float value;
        if (format_.encoding == 3) {
            const uint32_t bits = U32(p);
            std::memcpy(&value, &bits, sizeof value);
        } else if (bytes == 1) {
            // 8-bit samples are unsigned around 128: 0 becomes -1 and 128 becomes 0.
            value = (static_cast<int>(p[0]) - 128) / 128.0f;
        } else if (bytes == 2) {
            value = static_cast<int16_t>(U16(p)) / 32768.0f;
        } else if (bytes == 3) {
            // The three bytes fill the top of the int so that the shift back down by 8 copies the
            // sign: FF FF FF becomes -1, not 16777215.
            const int32_t v = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (static_cast<uint32_t>(p[2]) << 24)) >> 8;
            value = static_cast<float>(v) / 8388608.0f;
        } else {
            value = static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
        }
        data_[i] = value;
    }
    return data_;
}

}  // namespace engine
