#pragma once

#include <filesystem>

namespace engine {

// Where the program keeps what it writes (preferences, the device identifier): $XDG_DATA_HOME/kartrace,
// else ~/.local/share/kartrace, unless the command line set another (--data-dir).
class DataDirectory {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    // The directory used when none is set.
    static std::filesystem::path Default();
};

}  // namespace engine
