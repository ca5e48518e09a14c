#pragma once

#include <optional>
#include <string>

#include "engine/automation/ScriptCommands.h"
#include "engine/core/Maths.h"
#include "engine/input/Key.h"

namespace engine {

// The commands every script has: wait SECONDS (real time), click PATH, drag X0 Y0 X1 Y1 SECONDS (reference
// pixels, origin at the top-left as in a screenshot), key NAME down|up, screenshot FILE, quit.
class BuiltinCommands {
public:
    static ScriptCommands::Step Wait(const ScriptArgs& args, std::string& error);
    static ScriptCommands::Step Click(const ScriptArgs& args, std::string& error);
    static ScriptCommands::Step Drag(const ScriptArgs& args, std::string& error);
    static std::string KeyCommand(const ScriptArgs& args);
    static ScriptCommands::Step Screenshot(const ScriptArgs& args, std::string& error);
    static std::string Quit(const ScriptArgs& args);

    // A key by its name ("A", "Space", "Return", "LeftArrow", "F1"...), case-insensitive.
    static std::optional<Key> ParseKey(const std::string& name);
    static std::optional<float> ParseNumber(const std::string& text);
    // A length of time a script may wait: finite, from 0 to a day.
    static std::optional<float> ParseSeconds(const std::string& text);
    static constexpr float MAX_SECONDS = 86400.0f;
    // A point in reference pixels (1248 x 2688, origin top-left) as screen pixels (origin bottom-left).
    static Vec2 ReferenceToScreen(Vec2 reference);
    // Checks that a widget can be clicked and gives the screen point to press; empty error when it can.
    static std::string ClickPoint(const std::string& path, Vec2& point);
};

}  // namespace engine
