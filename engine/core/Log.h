#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// The engine's log: plain, warning and error lines. Lines go to stderr unless a capture is active.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lines are also echoed to stderr while captured when this is true (default false).
    static void SetEcho(bool echo);
    // When quiet, nothing goes to stderr (captures still see every line).
    static void SetQuiet(bool quiet);
};

// Collects every log line written while it lives (nested captures all see every line).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Number of lines of the level that contain the text.
    int Count(std::string_view contains, LogLevel level) const;
    int Count(std::string_view contains) const;
    bool Has(std::string_view contains) const { return Count(contains) > 0; }
    int Errors() const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};

}  // namespace engine
