/*
 * Plays whole scripts through the built program in a child process and judges the result from
 * outside. Run gives the program's output and checks its exit status, and Stored then opens the
 * preferences file the process left behind. Runs within one test share a data directory, so a
 * later script continues from the earlier one's save.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/data/SqlitePreferencesStore.h"
#include "engine/data/TempDirectory.h"
#include "support/RunCommand.h"

namespace {

// The program itself, headless, played through its screens by the committed scripts of docs/scripts;
// the save data it leaves is read back from its store.
class HomeScript : public ::testing::Test {
protected:
    // Runs the script over this test's data directory; the program's output.
    std::string Run(const std::string& script) {
        const std::string command = std::string(KARTRACE_BINARY) + " --headless --script '" + KARTRACE_SOURCE_DIR +
                                    "/docs/scripts/" + script + "' --data-dir '" + dir.path().string() + "' 2>&1";
        const testsupport::CommandResult run = testsupport::RunCommand(command);
        // A failed run is reported with its whole output, yet the test goes on, as this is an
        // EXPECT.
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    // A key that was never written reads as the fallback; the default of -1 lets a test tell that
    // from a stored count.
    int Stored(const std::string& key, int fallback = -1) {
        const engine::SqlitePreferencesStore store(dir.path() / "prefs.db");
        EXPECT_TRUE(store.persistent());
        return store.HasKey(key) ? store.GetInt(key, fallback) : fallback;
    }

    enginetest::TempDirectory dir;
};

TEST_F(HomeScript, RewardedAdvertUnlocksTheKartOnlyWithItsReward) {
    Run("reward-closed-early.txt");
    EXPECT_EQ(Stored("REWARDEDS_NB1"), 1) << "the advert was shown";
    EXPECT_EQ(Stored("KARTNAMEDash1"), -1) << "closed without its reward: still locked";
    // Same data directory as the first run, so the advert count goes from 1 to 2 instead of
    // starting over.
    Run("unlock-by-reward.txt");
    EXPECT_EQ(Stored("REWARDEDS_NB1"), 2);
    EXPECT_EQ(Stored("KARTNAMEDash1"), 1);
}

TEST_F(HomeScript, TwoRacesThroughTheScreensFromTheHomeSceneToTheNextMap) {
    const std::string output = Run("two-races.txt");
    const size_t first = output.find("Loaded scene 'Meadow'");
    // Each search starts where the previous one matched, which checks the order of the lines as
    // well as their presence. If one search fails, its npos makes the following ones fail too.
    const size_t firstReset = output.find("Reset After Load", first);
    EXPECT_NE(output.find("[TimeAttack] win", firstReset), std::string::npos) << output;
    const size_t second = output.find("Loaded scene 'Canyon'", firstReset);
    const size_t secondReset = output.find("Reset After Load", second);
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_NE(firstReset, std::string::npos) << output;
    EXPECT_NE(second, std::string::npos) << "Next on the result screen starts the next map\n" << output;
    EXPECT_NE(secondReset, std::string::npos) << output;
    EXPECT_EQ(Stored("ZD_PLAYER_GAME_COUNT1"), 2) << "two games played";
    EXPECT_EQ(Stored("LEVEL1"), 3) << "both races finished";
    EXPECT_EQ(Stored("MAP_NUMBER1"), 3) << "each result screen advances the map number";
    const engine::SqlitePreferencesStore store(dir.path() / "prefs.db");
    // The recorded time is JSON text, so the kart's name is looked for as an escaped member inside
    // it.
    EXPECT_NE(store.GetString("TIMEMeadow1").find("\"kartName\":\"Blaze\""), std::string::npos);
    EXPECT_NE(store.GetString("TIMECanyon1").find("\"kartName\":\"Blaze\""), std::string::npos);
}

}  // namespace
