#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testsupport {

// What a shell command printed on its standard output (redirect the errors into it with "2>&1") and its
// exit status: -1 when it could not be started or did not exit normally.
struct CommandResult {
    int status = -1;
    std::string output;
};

inline CommandResult RunCommand(const std::string& command) {
    CommandResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace testsupport
