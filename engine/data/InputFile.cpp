/*
 * Reads a regular file into a string under a byte limit. Read and ReadHead both go through
 * ReadPart, which opens the file, checks its kind and size on the open descriptor, then reads
 * until end of file or the stopping point. Each failure sets the error text and leaves the output
 * empty.
 */
#include "engine/data/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
std::string InputFile::SizeText(size_t bytes) {
    // Only exact multiples take the larger unit: 1572864 gives "1536 KiB", 1500 gives "1500
    // bytes".
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (size_t{1} << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

bool InputFile::Read(const std::filesystem::path& file, size_t maxBytes, std::string& out, std::string& error) {
    return ReadPart(file, maxBytes, maxBytes, out, error);
}

bool InputFile::ReadHead(const std::filesystem::path& file, size_t maxBytes, size_t headBytes, std::string& out,
                         std::string& error) {
    // A head as long as the limit or longer becomes a whole read, with its check for growth past
    // the limit.
    return ReadPart(file, maxBytes, std::min(headBytes, maxBytes), out, error);
}

bool InputFile::ReadPart(const std::filesystem::path& file, size_t maxBytes, size_t stopAt, std::string& out,
                         std::string& error) {
    out.clear();
    // Opened without blocking, so a pipe or a device is turned away below rather than waited on; one look at
    // the open file answers what it is and how big.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every return below.
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
        return false;
    }
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > maxBytes) {
        error = "is larger than " + SizeText(maxBytes);
        return false;
    }
    // Read up to one past the limit: the size on disk may change while reading.
    const bool head = stopAt < maxBytes;
    const size_t most = head ? stopAt : maxBytes + 1;
    size_t used = 0;
    // The spare byte lets an unchanged file end without growing the buffer: 10 bytes get 11, the
    // first read may fill 10 and the next returns 0.
    out.resize(std::min(static_cast<size_t>(size) + 1, most));
    while (used < most) {
        // Reached when the file grew after fstat or reported too small a size; doubling stops at
        // the cap.
        if (used == out.size()) out.resize(std::min(std::max(out.size() * 2, size_t{4096}), most));
        const ssize_t n = read(fd, out.data() + used, out.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.clear();
            error = "cannot be read";
            return false;
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (!head && used > maxBytes) {
        out.clear();
        error = "is larger than " + SizeText(maxBytes);
        return false;
    }
    // Drops the unused tail of the buffer.
    out.resize(used);
    return true;
}

}  // namespace engine
