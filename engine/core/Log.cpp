/*
 * Hands each log line to every live capture and then decides whether stderr gets it too. Captures
 * add themselves to one shared state when built and leave it when destroyed, so Write reads its
 * listeners and both flags from that single place.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::vector<LogCapture*> captures;
    bool echo = false;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    // Captures take their own copy of the text before any flag is looked at, so the flags only
    // affect stderr.
    for (LogCapture* capture : state.captures) capture->entries_.push_back({level, std::string(text)});
    // Quiet beats echo: with a capture active and both flags true, nothing is printed. With no
    // capture active, echo makes no difference.
    if (state.quiet || (!state.captures.empty() && !state.echo)) return;
    const char* prefix = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    // A string_view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Erases by pointer rather than popping the last entry, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(std::string_view contains, LogLevel level) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(contains) != std::string::npos;
    }));
}

int LogCapture::Count(std::string_view contains) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(contains) != std::string::npos;
    }));
}

int LogCapture::Errors() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const LogEntry& e) { return e.level == LogLevel::Error; }));
}

}  // namespace engine
