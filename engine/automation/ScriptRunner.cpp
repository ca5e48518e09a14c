#include "engine/automation/ScriptRunner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/ResetRegistry.h"

namespace engine {

ScriptRunner& ScriptRunner::Get() {
    static ScriptRunner runner;
    return runner;
}

void ScriptRunner::Clear() {
    lines_.clear();
    next_ = 0;
    step_ = nullptr;
    current_ = nullptr;
    failed_ = false;
    error_.clear();
}

bool ScriptRunner::Load(const std::string& path) {
    // Only a regular file of bounded size: a directory read as an empty script and a device such as
    // /dev/zero never ends. O_NONBLOCK keeps a FIFO from stalling the open; it does nothing to a file.
    std::string why;
    std::string text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        why = "cannot be read";
    } else if (!S_ISREG(st.st_mode)) {
        why = "is not a regular file";
    } else {
        // Read one byte past the limit so a file that grew since fstat is caught as well.
        text.resize(MAX_SCRIPT_BYTES + 1);
        size_t got = 0;
        for (ssize_t n; got < text.size() && (n = ::read(fd, text.data() + got, text.size() - got)) != 0;) {
            if (n < 0) {
                why = "cannot be read";
                break;
            }
            got += static_cast<size_t>(n);
        }
        text.resize(got);
        if (why.empty() && got > MAX_SCRIPT_BYTES) why = "is larger than 1 MiB";
    }
    if (fd >= 0) ::close(fd);
    if (!why.empty()) {
        Clear();
        source_ = path;
        failed_ = true;
        error_ = "kartrace: script " + path + ": " + why;
        std::fprintf(stderr, "%s\n", error_.c_str());
        return false;
    }
    return LoadText(text, path);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& source) {
    Clear();
    source_ = source;
    // A byte-order mark that an editor put first is not part of the first command.
    const size_t start = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    std::istringstream in(text.substr(start));
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        Line line;
        line.number = number;
        if (raw.size() >= MAX_LINE_BYTES) {
            line.text = raw.substr(0, 40) + "...";
            Fail(line, "the line is longer than 4 KiB");
            return false;
        }
        if (const size_t nul = raw.find('\0'); nul != std::string::npos) {
            line.text = raw.substr(0, nul);
            Fail(line, "a NUL byte in the line");
            return false;
        }
        std::istringstream words(raw);
        line.text = raw;
        if (!(words >> line.command) || line.command[0] == '#') continue;
        for (std::string word; words >> word;) line.args.push_back(word);
        lines_.push_back(std::move(line));
    }
    for (const Line& line : lines_)
        if (!ScriptCommands::Find(line.command)) {
            Fail(line, "unknown command");
            return false;
        }
    return true;
}

void ScriptRunner::Fail(const Line& line, const std::string& message) {
    failed_ = true;
    error_ = "kartrace: script " + source_ + ":" + std::to_string(line.number) + ": " + line.text + ": " + message;
    std::fprintf(stderr, "%s\n", error_.c_str());
    step_ = nullptr;
    next_ = lines_.size();
    Application::Quit();
}

void ScriptRunner::OnFrameBegin() {
    if (failed_) return;
    if (!step_) {
        if (next_ >= lines_.size()) return;
        current_ = &lines_[next_++];
        std::string error;
        step_ = (*ScriptCommands::Find(current_->command))(current_->args, error);
        if (!step_) {
            Fail(*current_, error.empty() ? "bad arguments" : error);
            return;
        }
    }
    std::string error;
    const ScriptCommands::Status status = step_(error);
    if (status == ScriptCommands::Status::Running) return;
    step_ = nullptr;
    if (status == ScriptCommands::Status::Failed) Fail(*current_, error);
}

void ScriptRunner::OnShutdown() {
    // The outcome stays readable after the run ends; only the running command goes.
    step_ = nullptr;
}

namespace {
const bool reset [[maybe_unused]] = ResetRegistry::Add([] { ScriptRunner::Get().Clear(); });
}  // namespace

}  // namespace engine
