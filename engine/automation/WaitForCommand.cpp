/*
 * Registers the script step `waitfor`. Make checks the arguments once and returns a closure that
 * is run again for as long as it answers Running. Each run asks ClickPoint about the path: an
 * empty answer means it can be clicked, and any other is the reason quoted if time runs out.
 */
#include "engine/automation/WaitForCommand.h"

#include <memory>

#include "engine/automation/BuiltinCommands.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

const bool registered [[maybe_unused]] = ScriptCommands::AddStepped("waitfor", WaitForCommand::Make);

}  // namespace

ScriptCommands::Step WaitForCommand::Make(const ScriptArgs& args, std::string& error) {
    std::optional<float> timeout = DEFAULT_TIMEOUT;
    if (args.size() == 2) timeout = BuiltinCommands::ParseSeconds(args[1]);
    if (args.empty() || args.size() > 2 || !timeout) {
        error = "expected waitfor PATH [SECONDS] (0 to 86400)";
        return nullptr;
    }
    const std::string path = args[0];
    // Negative until the first run, so the limit counts from there and not from parsing. Copies of
    // the step share this one start.
    auto start = std::make_shared<double>(-1.0);
    const double limit = *timeout;
    return [path, start, limit](std::string& err) {
        const double now = Time::unscaledTimeAsDouble();
        if (*start < 0) *start = now;
        Vec2 point;
        const std::string why = BuiltinCommands::ClickPoint(path, point);
        if (why.empty()) return ScriptCommands::Status::Done;
        // Checked after the click test, so a limit of 0 still gets one try.
        if (now - *start >= limit) {
            err = "still waiting after " + std::to_string(static_cast<int>(limit)) + " s: " + why;
            return ScriptCommands::Status::Failed;
        }
        return ScriptCommands::Status::Running;
    };
}

}  // namespace engine
