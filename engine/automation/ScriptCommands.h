#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// The commands an automation script may use, by name. A command is made from its line's arguments and
// then stepped once a frame until it is done or fails. Game code adds its own with one line:
//
//     static const bool added = engine::ScriptCommands::Add("autopilot", [](const engine::ScriptArgs& args) {
//         return std::string();  // an error message, or empty when it went well
//     });
using ScriptArgs = std::vector<std::string>;

class ScriptCommands {
public:
    enum class Status { Running, Done, Failed };
    // One frame of a running command; fills `error` when it fails.
    using Step = std::function<Status(std::string& error)>;
    // Makes the running command from its arguments; fills `error` (and returns nothing) on bad arguments.
    using Factory = std::function<Step(const ScriptArgs& args, std::string& error)>;

    // A command that takes several frames.
    static bool AddStepped(const std::string& name, Factory factory);
    // A command done in one frame: returns an error message, or empty.
    static bool Add(const std::string& name, std::function<std::string(const ScriptArgs& args)> run);
    static const Factory* Find(const std::string& name);

private:
    static std::unordered_map<std::string, Factory>& Table();
};

}  // namespace engine
