/*
 * Owns one read-only mapping of a file. Open drops the previous mapping before trying the new
 * path, so after a failure the object is empty. A null data_ with size_ 0 is the empty state,
 * shared by new, closed and moved-from objects and by empty files.
 */
#include "engine/device/MappedFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "engine/data/InputFile.h"

namespace engine {

MappedFile::~MappedFile() { Close(); }

// The source is left empty, so its destructor does not unmap the pages now owned here.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    // Without this check, assigning an object to itself would unmap its own data.
    if (this != &other) {
        Close();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void MappedFile::Close() {
    if (data_) munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
}

bool MappedFile::Open(const std::string& path, size_t maxBytes, std::string& error) {
    Close();
    // Opened without blocking, so a pipe or a device is turned away below rather than waited on.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    struct stat st {};
    bool ok = false;
    if (fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "is larger than " + InputFile::SizeText(maxBytes);
    } else if (st.st_size == 0) {
        // mmap rejects a length of zero, so an empty file succeeds without a mapping.
        ok = true;
    } else {
        void* mapped = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped == MAP_FAILED) {
            error = std::string("cannot be read: ") + std::strerror(errno);
        } else {
            data_ = mapped;
            size_ = static_cast<size_t>(st.st_size);
            ok = true;
        }
    }
    // The mapping stays valid after its descriptor is closed.
    close(fd);
    return ok;
}

}  // namespace engine
