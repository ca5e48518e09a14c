/*
 * Builds WAV data byte by byte, on disk or in memory, and checks what AudioClip makes of it: name,
 * rate, channels, frame count and samples as floats. WriteWav streams one fixed header and its
 * samples to a file, while Riff and PcmFormat assemble chunks in a chosen order in a string. The
 * fixture provides a directory that is deleted after the test. Loads meant to fail run under a
 * LogCapture, so that the null result and the number of logged errors are checked together. The
 * last test needs no file and checks the interpolation of RolloffCurve.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/RolloffCurve.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Writes the bytes in the machine's own order, which matches the little-endian WAV fields on a
// little-endian host.
void Put32(std::ofstream& out, uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); }
void Put16(std::ofstream& out, uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); }

// A 16-bit PCM WAV file.
void WriteWav(const std::string& path, int rate, int channels, const std::vector<int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    // Counts bytes of interleaved samples, not frames: six values make 12 bytes, whatever the
    // channel count.
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
    Put32(out, static_cast<uint32_t>(rate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data);
    out.write(reinterpret_cast<const char*>(samples.data()), data);
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() / ("audio_clip_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(AudioClipTest, WavLoadsAsFloatSamplesAtItsOwnRate) {
    const std::string path = (dir_ / "Jump.wav").string();
    // Six values over two channels are three frames. Dividing by 32768 gives the floats below:
    // 16384 becomes 0.5 and -32768 becomes exactly -1.
    WriteWav(path, 22050, 2, {16384, -16384, 0, 32767, -32768, 8192});
    const auto clip = AudioClip::LoadWav(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Jump");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 2);
    ASSERT_EQ(clip->frames(), 3u);
    EXPECT_NEAR(clip->Sample(0, 0), 0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(0, 1), -0.5f, 1e-4f);
    EXPECT_NEAR(clip->Sample(2, 0), -1.0f, 1e-4f);
    EXPECT_NEAR(clip->length(), 3.0f / 22050, 1e-7f);
}

TEST_F(AudioClipTest, HeaderWithoutDataIsAClipOfNoSamples) {
    // No data at all, and a single byte that is less than one frame.
    for (const std::vector<int16_t>& data : {std::vector<int16_t>{}, std::vector<int16_t>{7}}) {
        const std::string path = (dir_ / "Empty.wav").string();
        // The value 7 takes two bytes, half of a four-byte stereo frame, so it must round down to
        // no frames instead of being read past its end.
        WriteWav(path, 44100, 2, data);
        const auto clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr) << data.size();
        EXPECT_EQ(clip->frames(), 0u);
        EXPECT_EQ(clip->length(), 0.0f);
    }
}

TEST_F(AudioClipTest, BytesInMemoryLoadAsTheFileDoes) {
    const std::string path = (dir_ / "Tick.wav").string();
    WriteWav(path, 8000, 1, {16384, -16384});
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto clip = AudioClip::FromWavBytes(bytes.data(), bytes.size(), "Tick");
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->frames(), 2u);
    EXPECT_NEAR(clip->Sample(1, 0), -0.5f, 1e-4f);
    // Created after the good load, so the count below covers the cut data alone.
    LogCapture log;
    // Twenty bytes hold the 12-byte RIFF header and the format chunk's id and size, but none of
    // its fields.
    EXPECT_EQ(AudioClip::FromWavBytes(bytes.data(), 20, "Cut"), nullptr);
    EXPECT_EQ(log.Errors(), 1);
}

// A RIFF file of the given chunks (id and body), in order.
std::string Riff(const std::vector<std::pair<std::string, std::string>>& chunks) {
    std::string body = "WAVE";
    auto put32 = [](std::string& out, uint32_t v) {
        // Shifts out the low byte first, so the size is little-endian on every host.
        for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xff);
    };
    for (const auto& [id, data] : chunks) {
        body += id;
        put32(body, static_cast<uint32_t>(data.size()));
        body += data;
        // RIFF chunks start on even offsets. The pad byte is not counted in the chunk's own size,
        // so a reader has to skip it separately; the five-byte "INFOx" body exercises this.
        if (data.size() % 2) body += '\0';
    }
    std::string file = "RIFF";
    put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// The format chunk of uncompressed samples.
std::string PcmFormat(int channels, int rate, int bits) {
    const int block = channels * bits / 8;
    // Each 32-bit value packs two neighbouring 16-bit fields, the first in the low half. For mono
    // 16-bit the last one is 2 | 16 << 16: block size 2, then 16 bits. The four values are the 16
    // bytes of the chunk body.
    const uint32_t values[] = {1u | static_cast<uint32_t>(channels) << 16, static_cast<uint32_t>(rate),
                               static_cast<uint32_t>(rate * block), static_cast<uint32_t>(block | bits << 16)};
    return std::string(reinterpret_cast<const char*>(values), sizeof(values));
}

TEST_F(AudioClipTest, OtherSampleSizesAndChunkLayoutsLoadAsWell) {
    // The length is passed because the zero bytes would otherwise end the string early. The values
    // are 0x2000 and 0xe000, which is 8192 and -8192 out of 32768.
    const std::string quarter16("\x00\x20\x00\xe0", 4);  // 0.25, -0.25
    // Both cases must decode to the same two samples. 8-bit WAV samples are unsigned around 128:
    // 0xa0 is 160, and (160 - 128) / 128 is 0.25, while 0x60 gives -0.25.
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"8-bit", Riff({{"fmt ", PcmFormat(1, 8000, 8)}, {"data", "\xa0\x60"}})},
        {"a list chunk before the data", Riff({{"fmt ", PcmFormat(1, 8000, 16)}, {"LIST", "INFOx"}, {"data", quarter16}})},
    };
    for (const auto& c : cases) {
        const auto clip = AudioClip::FromWavBytes(c.file.data(), c.file.size(), "Tick");
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->frequency(), 8000) << c.what;
        ASSERT_EQ(clip->frames(), 2u) << c.what;
        EXPECT_NEAR(clip->Sample(0, 0), 0.25f, 1e-4f) << c.what;
        EXPECT_NEAR(clip->Sample(1, 0), -0.25f, 1e-4f) << c.what;
    }
}

TEST_F(AudioClipTest, A16BitFileIsReadInPlaceAndKeepsItsSamplesWhenTheFileIsGone) {
    std::string samples;
    for (const int16_t v : {16384, -16384, 0, 32767, -32768, 8192, 4096, -1})
        samples.append(reinterpret_cast<const char*>(&v), sizeof v);
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"format, then samples", Riff({{"fmt ", PcmFormat(2, 11025, 16)}, {"data", samples}})},
        {"a long chunk before the samples", Riff({{"fmt ", PcmFormat(2, 11025, 16)}, {"LIST", std::string(6000, 'x')},
                                                  {"data", samples}})},
    };
    for (const auto& c : cases) {
        const std::string path = (dir_ / "Horn.wav").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(path, std::ios::binary) << c.file;
        const auto clip = AudioClip::LoadWav(path);
        ASSERT_NE(clip, nullptr) << c.what;
        // Removed before any sample is read, so the checks below show that the clip does not need
        // the path any more.
        std::filesystem::remove(path);
        EXPECT_NE(clip->pcm16Samples(), nullptr) << c.what;  // kept as 16-bit, not widened
        EXPECT_EQ(clip->channels(), 2) << c.what;
        ASSERT_EQ(clip->frames(), 4u) << c.what;
        // Four stereo frames are eight interleaved values. The comparison is exact because a
        // 16-bit integer divided by 32768 fits a float without rounding.
        for (size_t i = 0; i < 8; ++i)
            EXPECT_EQ(clip->samples()[i], reinterpret_cast<const int16_t*>(samples.data())[i] / 32768.0f) << c.what << i;
    }
}

TEST_F(AudioClipTest, UnreadableFileIsAnErrorAndNoClip) {
    const std::string path = (dir_ / "broken.wav").string();
    std::ofstream(path) << "not a wav";
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    EXPECT_EQ(AudioClip::LoadWav((dir_ / "missing.wav").string()), nullptr);
    // One error for the malformed file and one for the absent file.
    EXPECT_EQ(log.Errors(), 2);
}

TEST(RolloffCurve, InterpolatesBetweenSortedKeysAndHoldsOutside) {
    // The keys are out of order on purpose. Sorted, 0.125 lies halfway between the values 1 and
    // 0.5, giving 0.75, and 0.625 lies halfway between 0.5 and 0, giving 0.25.
    const RolloffCurve curve({{1.0f, 0.0f}, {0.0f, 1.0f}, {0.25f, 0.5f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.125f), 0.75f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.625f), 0.25f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
}

}  // namespace
}  // namespace engine
