// Automation scripts (--script FILE): read and checked as the program reads them, then every line's
// command made from its arguments. Nothing runs: a command's effects (clicks, screenshots, races) are the
// game's, not the reader's.
#include <string>

#include "engine/automation/ScriptCommands.h"
#include "engine/automation/ScriptRunner.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

KARTRACE_FUZZ_TARGET(script) {
    const auto file = fuzz::WriteScratch("script.txt", bytes);
    engine::ScriptRunner& runner = engine::ScriptRunner::Get();
    const bool loaded = runner.Load(file.string());
    fuzz::Require(loaded != runner.failed(), "a script loads, or fails");
    fuzz::Require(loaded || runner.error().starts_with("kartrace: script " + file.string() + ":"),
                  "a script's error names the file");
    if (loaded) {
        for (const engine::ScriptRunner::Line& line : runner.lines()) {
            const engine::ScriptCommands::Factory* factory = engine::ScriptCommands::Find(line.command);
            fuzz::Require(factory != nullptr, "a loaded script knows its commands");
            std::string error;
            (*factory)(line.args, error);
        }
    }
    runner.Clear();
}
