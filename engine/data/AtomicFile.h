#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes a small file whole or not at all: the text goes to a fresh temporary file beside it, created
// exclusively (never through a link someone left at a known name), and is then renamed over the target.
class AtomicFile {
public:
    // False with `error` filled when the file could not be written; the target is then untouched.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);
};

}  // namespace engine
