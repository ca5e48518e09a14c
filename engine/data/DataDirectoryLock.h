#pragma once

#include <filesystem>

namespace engine {

// An exclusive hold on a data directory for the life of the object: the lock file "kartrace.lock" in it,
// kept open under an advisory lock, so a second copy of the program on the same directory finds it taken
// instead of overwriting the first one's progress. The system drops the lock when the process ends, however
// it ends.
class DataDirectoryLock {
public:
    enum class State {
        Held,      // this process holds the directory
        Taken,     // another process holds it
        Unlocked,  // no lock file can be made (a read-only directory): nothing here can be written anyway
    };

    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }

    static constexpr const char* FILE_NAME = "kartrace.lock";

private:
    int fd_ = -1;
    State state_ = State::Unlocked;
};

}  // namespace engine
