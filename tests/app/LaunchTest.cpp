/*
 * Starts the program twice on one data directory and reads its preferences file after each run, to
 * show that the launch count grows while the first timestamp stays.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/SqlitePreferencesStore.h"
#include "engine/data/TempDirectory.h"
#include "support/RunCommand.h"

namespace {

// Runs the program headless for 30 frames on `dataDir`; returns everything it wrote.
std::string RunProgram(const std::filesystem::path& dataDir, const std::string& extra = "") {
    const std::string command = std::string(KARTRACE_BINARY) + " --headless --frames 30 --data-dir '" +
                                dataDir.string() + "' " + extra + " 2>&1";
    const testsupport::CommandResult run = testsupport::RunCommand(command);
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// Counts matches that don't overlap, as each search resumes after the previous match. The text
// looked for must not be empty, or the search would stay in place for ever.
int Occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST(Launch, EachRunCountsOneLaunchAndKeepsTheFirstTimestamp) {
    enginetest::TempDirectory dir;
    const std::string first = RunProgram(dir.path());
    EXPECT_EQ(Occurrences(first, "[Velkit] ZDManager : Initialize !"), 1) << first;
    int stamp = 0;
    {
        // The inner block destroys this store before the second run works on the same file.
        engine::SqlitePreferencesStore store(dir / "prefs.db");
        EXPECT_EQ(store.GetInt("ZD_PLAYER_LAUNCH_COUNT1"), 1);
        ASSERT_TRUE(store.HasKey("TIMESTAMP1"));
        stamp = store.GetInt("TIMESTAMP1");
        // Put the first start in the past, so a rewrite would show.
        store.SetInt("TIMESTAMP1", stamp - 100);
    }
    RunProgram(dir.path());
    engine::SqlitePreferencesStore store(dir / "prefs.db");
    EXPECT_EQ(store.GetInt("ZD_PLAYER_LAUNCH_COUNT1"), 2);
    // A run that wrote the time anew would give a value no smaller than stamp, not 100 below it.
    EXPECT_EQ(store.GetInt("TIMESTAMP1"), stamp - 100);
}

}  // namespace
