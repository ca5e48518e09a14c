#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file that comes from outside the program (assets, saves, scripts): only a regular file,
// and only up to a size, so a directory, a device or a huge file is an error rather than a hang or all the
// memory.
class InputFile {
public:
    // The size limit of the game's data files (scenes, templates, data and text assets, pictures).
    static constexpr size_t kDataLimit = size_t{16} << 20;

    // The file's bytes in `out`; false with `error` saying why ("is not a regular file", "is larger than
    // 16 MiB", "cannot be read: <reason>") and `out` left empty.
    static bool Read(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& error);
    // The first `headBytes` of such a file (all of it when shorter), with the same checks.
    static bool ReadHead(const std::filesystem::path& file, size_t maxBytes, size_t headBytes, std::string& out,
                         std::string& error);
    // A size limit as the messages above word it ("16 MiB", "4 KiB", "9 bytes").
    static std::string SizeText(size_t bytes);

private:
    static bool ReadPart(const std::filesystem::path& file, size_t maxBytes, size_t stopAt, std::string& out,
                         std::string& error);
};

}  // namespace engine
