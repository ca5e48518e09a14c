#pragma once

#include <string>

#include "engine/automation/ScriptCommands.h"

class Map;

// The race's automation commands for `--script`:
//     race KART INDEX      starts a race of the kart on the map at 0-based INDEX of the map table; at the
//                          player's finish it prints "finish <race time>" and one "row <position> <time>"
//                          per row of the result table, in table order
//     autopilot on|off     drives the player's kart round the track through the joystick
//     poses                prints "poses <bodies> <digest>": the number of rigid bodies in the loaded scenes
//                          and one digest of the exact bits of their poses and velocities, which two runs of
//                          one script share only when their simulations were the same
class RaceCommands {
public:
    static std::string Race(const engine::ScriptArgs& args);
    static std::string AutopilotCommand(const engine::ScriptArgs& args);
    static std::string Poses(const engine::ScriptArgs& args);
    // The finish lines, as printed.
    static std::string ResultText(const Map& map, float time);
};
