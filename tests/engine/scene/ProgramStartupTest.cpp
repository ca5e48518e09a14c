/*
 * Runs the built program twice, as a separate process, on one temporary data directory and reads
 * its exit status and output. A value written into the preferences between the runs must show up
 * in the key count that the second run prints.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../data/TempDirectory.h"
#include "engine/data/SqlitePreferencesStore.h"

namespace {

// Runs the program headless for a few frames; its exit status and everything it wrote.
std::pair<int, std::string> RunProgram(const std::filesystem::path& dataDir) {
    const std::string command = std::string(KARTRACE_BINARY) + " --headless --frames 10 --assets " +
                                KARTRACE_SOURCE_DIR + "/assets --data-dir " + dataDir.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose gives the wait status, which is 0 after a normal exit with code 0; -1 stands for a
    // pipe that did not open.
    const int status = pipe ? pclose(pipe) : -1;
    return {status, output};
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
        // The inner scope ends the store's life before the program opens the same database.
        engine::SqlitePreferencesStore store(dir / "prefs.db");
        store.SetString("EXTRA1", "written between the runs");
        keys = store.valueCount();
    }
    const auto [secondStatus, second] = RunProgram(dir.path());
    ASSERT_EQ(secondStatus, 0) << second;
    // The line end is part of the search, so that 1 key is not found in 10.
    EXPECT_NE(second.find("prefs.db, keys: " + std::to_string(keys) + "\n"), std::string::npos) << second;
}
