#pragma once

#include <cstddef>
#include <string>

namespace engine {

// A whole regular file mapped read-only into memory: its pages are read from the disk (or shared with the
// system's file cache) only when they are first touched, and count towards the process only while they
// are. For asset files that are kept for the run but mostly never read again (sound samples). The file
// must not be shortened while it is mapped.
class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Maps only a regular file of at most `maxBytes`; false with `error` saying why ("is not a regular
    // file", "is larger than 64 MiB", "cannot be read: <reason>"). An empty file maps as no bytes.
    bool Open(const std::string& path, size_t maxBytes, std::string& error);

    const unsigned char* data() const { return static_cast<const unsigned char*>(data_); }
    size_t size() const { return size_; }

private:
    void Close();

    void* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace engine
