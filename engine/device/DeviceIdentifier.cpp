/*
 * Keeps one random identifier per data directory. LoadOrCreate returns the stored first line when
 * LooksLikeIdentifier accepts it; a missing, unreadable or malformed file leads to Generate and a
 * rewrite. A failed write is only logged, so the caller still gets a usable identifier.
 */
#include "engine/device/DeviceIdentifier.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"

namespace engine {
namespace {

// Checks the shape only: 36 characters, dashes at 8, 13, 18 and 23, lowercase hex elsewhere.
// Uppercase digits or a trailing carriage return make LoadOrCreate replace the stored text.
bool LooksLikeIdentifier(const std::string& text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::string DeviceIdentifier::Generate() {
    std::random_device entropy;
    unsigned char bytes[16];
    for (size_t i = 0; i < sizeof bytes; i += 4) {
        const uint32_t word = entropy();
        for (size_t b = 0; b < 4; ++b) bytes[i + b] = static_cast<unsigned char>(word >> (8 * b));
    }
    // The high four bits hold the UUID version: 0xff becomes 0x4f.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    // The top two bits hold the variant: 0xff becomes 0xbf, so the fourth group starts with 8, 9,
    // a or b.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 dashes and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& dataDirectory) {
    const std::filesystem::path file = dataDirectory / "device-id";
    {
        std::ifstream in(file);
        std::string stored;
        if (in && std::getline(in, stored) && LooksLikeIdentifier(stored)) return stored;
    }
    const std::string identifier = Generate();
    // Written whole under a temporary name first, so a crash never leaves half an identifier.
    std::error_code ec;
    // The result in ec is not looked at: a directory that cannot be made shows up as a failed
    // write below.
    std::filesystem::create_directories(dataDirectory, ec);
    std::string why;
    if (!AtomicFile::Write(file, identifier + "\n", why))
        Log::Error("[Device] Cannot keep the device identifier in " + file.string() + " (" + why +
                   "); this run uses a new one");
    return identifier;
}

}  // namespace engine
