/*
 * Checks how the program starts and how it refuses to start, by its exit status and its output.
 * RunWith builds the command line for both tests; RunProgram narrows it to ten frames on the
 * game's own assets. The first test edits the preferences between two runs, and the second goes
 * through a table of bad command lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/data/DataDirectoryLock.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/data/TempDirectory.h"
#include "support/RunCommand.h"

namespace {

// Runs the program headless with the arguments; its exit status and what it wrote to `streams`.
std::pair<int, std::string> RunWith(const std::string& arguments, int frames, const char* streams = "2>&1") {
    // The redirection goes last, so a caller chooses which streams are captured.
    const std::string command =
        std::string(KARTRACE_BINARY) + " --headless --frames " + std::to_string(frames) + " " + arguments + " " + streams;
    testsupport::CommandResult run = testsupport::RunCommand(command);
    return {run.status, std::move(run.output)};
}

// A few frames on the game's own data.
std::pair<int, std::string> RunProgram(const std::filesystem::path& dataDir) {
    return RunWith(std::string("--assets ") + KARTRACE_SOURCE_DIR + "/assets --data-dir " + dataDir.string(), 10);
}

}  // namespace

TEST(ProgramStartup, LoadsTheMainSceneAndKeepsItsPreferencesAcrossRuns) {
    enginetest::TempDirectory dir;
    const auto [firstStatus, first] = RunProgram(dir.path());
    ASSERT_EQ(firstStatus, 0) << first;
    EXPECT_NE(first.find("Loaded scene 'Main'"), std::string::npos) << first;
    EXPECT_NE(first.find("prefs.db, keys: 0"), std::string::npos) << first;
    ASSERT_TRUE(std::filesystem::exists(dir / "prefs.db"));

    size_t keys = 0;
    {
        engine::SqlitePreferencesStore store(dir / "prefs.db");
        store.SetString("EXTRA1", "written between the runs");
        // Counted after adding EXTRA1, so this is the number the second run has to report on
        // opening.
        keys = store.valueCount();
    }
    const auto [secondStatus, second] = RunProgram(dir.path());
    ASSERT_EQ(secondStatus, 0) << second;
    // The line end in the pattern keeps a count of 3 from matching the start of 30.
    EXPECT_NE(second.find("prefs.db, keys: " + std::to_string(keys) + "\n"), std::string::npos) << second;
}

TEST(ProgramStartup, RefusesWhatItCannotRunWithStatusTwoAndOneLine) {
    enginetest::TempDirectory dir;
    const std::string assets = std::string(" --assets ") + KARTRACE_SOURCE_DIR + "/assets";
    std::filesystem::create_directories(dir / "held");
    // Held by the test itself until it ends, so the last case meets a directory already in use.
    const engine::DataDirectoryLock lock(dir / "held");
    ASSERT_EQ(lock.state(), engine::DataDirectoryLock::State::Held);
    struct Case {
        std::string arguments;
        std::string message;
    };
    // The data directory cases name a good assets folder as well, so that a missing one can't be
    // the reason for the refusal.
    const Case cases[] = {
        {"--speed 3", "unknown option '--speed'"},
        {"--frames", "option --frames needs a value"},
        {"--data-dir ''" + assets, "option --data-dir needs a non-empty value"},
        {"--assets " + (dir / "nowhere").string(), "assets folder '" + (dir / "nowhere").string() + "' does not exist"},
        {"--data-dir " + (dir / "held").string() + assets,
         "another copy of the game uses the data directory '" + (dir / "held").string() + "'"},
    };
    for (const Case& c : cases) {
        // The order matters: errors are first sent to the captured output, then normal output
        // alone is thrown away. What remains is what the program wrote to stderr.
        const auto [status, output] = RunWith(c.arguments, 5, "2>&1 >/dev/null");
        EXPECT_EQ(status, 2) << c.arguments << "\n" << output;
        // One line end means one line, so a second message would fail here.
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_NE(output.find("kartrace: " + c.message), std::string::npos) << output;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "held" / "prefs.db")) << "the second copy wrote nothing";
}
