#pragma once

#include <string>

#include "engine/automation/ScriptCommands.h"

namespace engine {

// The script command `waitfor PATH [SECONDS]`: waits until the widget at PATH can be clicked (it exists,
// shows and nothing covers it), at most SECONDS of real time (600 unless given), so a script can follow a
// screen that comes when the game decides rather than after a guessed time.
class WaitForCommand {
public:
    static constexpr float DEFAULT_TIMEOUT = 600.0f;

    static ScriptCommands::Step Make(const ScriptArgs& args, std::string& error);
};

}  // namespace engine
