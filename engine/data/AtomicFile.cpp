#include "engine/data/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text, std::string& error) {
    // mkstemp opens with O_CREAT | O_EXCL under a random name: an existing file or link is never reused.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // mkstemp makes the file private; give it the mode any new file of the process gets.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    if (ok) ok = ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(temporary, file, ec);
        if (ec) {
            ok = false;
            error = ec.message();
        }
    }
    if (!ok) ::unlink(temporary.c_str());
    return ok;
}

}  // namespace engine
