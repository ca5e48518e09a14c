#include "engine/data/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
    const std::filesystem::path file = directory / FILE_NAME;
    // Never through a link: the lock file is ours, not whatever a link points at.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A directory that cannot be written may still hold the lock file of an earlier run; a lock needs no
    // write access.
    if (fd_ < 0 && (errno == EROFS || errno == EACCES)) fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        state_ = State::Held;
        return;
    }
    if (errno == EWOULDBLOCK) state_ = State::Taken;
    ::close(fd_);
    fd_ = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
