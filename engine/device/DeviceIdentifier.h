#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The device's unique identifier: a random version-4 UUID made the first time and kept in the file
// "device-id" of the data directory, so every later run reports the same one.
class DeviceIdentifier {
public:
    static std::string LoadOrCreate(const std::filesystem::path& dataDirectory);
    // A fresh random identifier, drawn from the system's entropy (not the game's seeded generator).
    static std::string Generate();
};

}  // namespace engine
