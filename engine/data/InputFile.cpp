#include "engine/data/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
std::string InputFile::SizeText(size_t bytes) {
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool InputFile::Read(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& error) {
    return ReadPart(file, maxBytes, maxBytes, out, error);
}

bool InputFile::ReadHead(const std::filesystem::path& file, size_t maxBytes, size_t headBytes, std::string& out,
                         std::string& error) {
    return ReadPart(file, maxBytes, std::min(headBytes, maxBytes), out, error);
}

bool InputFile::ReadPart(const std::filesystem::path& file, size_t maxBytes, size_t stopAt, std::string& out,
                         std::string& error) {
    out.clear();
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec) {
        error = "cannot be read: " + ec.message();
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = "is not a regular file";
        return false;
    }
    if (const auto size = std::filesystem::file_size(file, ec); !ec) {
        if (size > maxBytes) {
            error = "is larger than " + SizeText(maxBytes);
            return false;
        }
        out.reserve(std::min(static_cast<size_t>(size), stopAt));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // Read in pieces up to one past the limit: the size on disk may change while reading.
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer), in.gcount() > 0) {
        if (out.size() + static_cast<size_t>(in.gcount()) > maxBytes) {
            out.clear();
            error = "is larger than " + SizeText(maxBytes);
            return false;
        }
        out.append(buffer, static_cast<size_t>(in.gcount()));
        if (out.size() >= stopAt && stopAt < maxBytes) {
            out.resize(stopAt);
            return true;
        }
    }
    if (in.bad()) {
        out.clear();
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace engine
