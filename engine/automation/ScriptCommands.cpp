/*
 * Maps command names to factories, filled by registration and read by the script runner.
 */
#include "engine/automation/ScriptCommands.h"

namespace engine {

std::unordered_map<std::string, ScriptCommands::Factory>& ScriptCommands::Table() {
    // Built on first use, so static initialisers in other files can register in any order.
    static std::unordered_map<std::string, Factory> table;
    return table;
}

bool ScriptCommands::AddStepped(const std::string& name, Factory factory) {
    // A name registered again replaces the earlier command.
    Table()[name] = std::move(factory);
    return true;
}

bool ScriptCommands::Add(const std::string& name, std::function<std::string(const ScriptArgs& args)> run) {
    return AddStepped(name, [run = std::move(run)](const ScriptArgs& args, std::string&) -> Step {
        // The arguments are captured by value because the command runs only when stepped.
        return [run, args](std::string& error) {
            error = run(args);
            return error.empty() ? Status::Done : Status::Failed;
        };
    });
}

const ScriptCommands::Factory* ScriptCommands::Find(const std::string& name) {
    const auto it = Table().find(name);
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
