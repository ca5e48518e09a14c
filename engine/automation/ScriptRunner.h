#pragma once

#include <string>
#include <vector>

#include "engine/automation/ScriptCommands.h"
#include "engine/core/EngineSystem.h"

namespace engine {

// Runs an automation script (`kartrace --script FILE`): one command per line, in order, each starting on
// the frame after the previous one ended, so what a command did is drawn before the next one looks.
// Blank lines and lines starting with '#' are skipped; a leading byte-order mark is ignored. Any error prints one line naming the command and
// ends the run; the program then exits with status 3. After the last command the game goes on.
class ScriptRunner : public EngineSystem {
public:
    struct Line {
        int number = 0;
        std::string text;
        std::string command;
        ScriptArgs args;
    };

    // A script is a regular file below 1 MiB with lines below 4 KiB.
    static constexpr size_t MAX_SCRIPT_BYTES = 1u << 20;
    static constexpr size_t MAX_LINE_BYTES = 4u << 10;

    static ScriptRunner& Get();

    // Reads and checks the script (every command known); false with the error line printed on a fault.
    bool Load(const std::string& path);
    // The same from text (tests); `source` names it in messages.
    bool LoadText(const std::string& text, const std::string& source);

    FrameSlot slot() const override { return FrameSlot::Script; }
    void OnFrameBegin() override;
    void OnShutdown() override;

    // The script's commands as read, blank and comment lines left out.
    const std::vector<Line>& lines() const { return lines_; }
    bool running() const { return next_ < lines_.size() || static_cast<bool>(step_); }
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    // Forgets the script and its outcome.
    void Clear();

private:
    ScriptRunner() = default;
    void Fail(const Line& line, const std::string& message);

    std::string source_;
    std::vector<Line> lines_;
    size_t next_ = 0;
    ScriptCommands::Step step_;
    const Line* current_ = nullptr;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
