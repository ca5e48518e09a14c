/*
 * Runs the built program as a separate process and checks what it sends to the games API and
 * writes to its output. Each test picks a script, Run starts the program against a local capture
 * server and a temporary data directory, and the checks begin once it has exited. Since the
 * session is posted at quit, the request can be read without waiting.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/Json.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/data/TempDirectory.h"
#include "support/CaptureServer.h"
#include "support/RunCommand.h"
#include "support/SessionShape.h"

namespace {

// The program itself, headless, with its games API pointed at a local capture server.
class GamesApiRun : public ::testing::Test {
protected:
    // Builds one shell command: the API address is set for this process alone, and 2>&1 joins both
    // output streams so that failures can show everything. The extra text is appended as it is, so
    // it must bring its own leading space.
    std::string Run(const std::string& script, const std::string& extra = "") {
        const std::string command = "KARTRACE_GAMES_API='" + server.url("/v") + "' " + std::string(KARTRACE_BINARY) +
                                    " --headless --script '" + KARTRACE_SOURCE_DIR + "/docs/scripts/" + script +
                                    "' --data-dir '" + dir.path().string() + "'" + extra + " 2>&1";
        const testsupport::CommandResult run = testsupport::RunCommand(command);
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }

    testsupport::CaptureServer server;
    enginetest::TempDirectory dir;
};

TEST_F(GamesApiRun, TwoRacesArePostedInTheSessionAtQuit) {
    const std::string output = Run("two-races.txt");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u) << output;
    // The configured address ends in /v and the program adds the rest, starting with the version
    // number 6.
    EXPECT_EQ(requests[0].path, "/v6/analytics/session");
    EXPECT_EQ(requests[0].headers.find("Content-Type")->second, "application/json");
    engine::Json app;
    ASSERT_TRUE(engine::ParseJson(requests[0].body, app)) << requests[0].body;
    EXPECT_EQ(testsupport::Shape(app), testsupport::kAppShape);
    const engine::Json& session = app["session"];
    EXPECT_EQ(testsupport::Shape(session), testsupport::kSessionShape);
    // The number of entries is compared here, not their names or types.
    EXPECT_EQ(testsupport::Shape(session["tenjin"]).size(), testsupport::kAttributionShape.size());
    EXPECT_EQ(app["game_key"], "kartrace");
    EXPECT_EQ(session["is_first"], true);
    EXPECT_EQ(session["nb_start"], 0);
    EXPECT_EQ(session["nb_win"], 2);
    EXPECT_EQ(session["nb_lose"], 0);
    ASSERT_EQ(session["games"].size(), 2u) << session.dump();
    for (int i = 0; i < 2; ++i) {
        const engine::Json& game = session["games"][i];
        EXPECT_EQ(testsupport::Shape(game), (std::vector<std::pair<std::string, std::string>>{
                                                {"level", "number"}, {"data", "string"}, {"status", "string"},
                                                {"playtime", "number"}}));
        // Games are listed in the order played, and a win moves on to the next level: entry 0 is
        // level 1, entry 1 is level 2.
        EXPECT_EQ(game["level"], i + 1);
        EXPECT_EQ(game["status"], "WIN");
        EXPECT_GT(game["playtime"], 10000) << "a race lasts more than ten seconds";
    }
    // The session also covers the time outside the races, so it lasts at least as long as both
    // games together.
    EXPECT_GE(session["playtime"], session["games"][0]["playtime"].get<int>() + session["games"][1]["playtime"].get<int>());
    EXPECT_GT(session["time_load"].get<int>() + session["time_no_ads"].get<int>(), 0);
}

TEST_F(GamesApiRun, TheTwentiethLaunchAndAMilestoneReachTheAttributionService) {
    {
        // The inner scope closes the database before the program opens the same file.
        engine::SqlitePreferencesStore store(dir.path() / "prefs.db");
        // The stored counts are one short of each milestone: this launch makes 19 into 20, and the
        // reward watched in the script makes 1 into 2.
        store.SetInt("ZD_PLAYER_LAUNCH_COUNT1", 19);
        store.SetInt("REWARDEDS_NB1", 1);
    }
    const std::string output = Run("unlock-by-reward.txt", " --test-build");
    EXPECT_NE(output.find("[Attribution] event 20_game_launch"), std::string::npos) << output;
    EXPECT_NE(output.find("[Attribution] event 2_rewardeds_watched"), std::string::npos) << output;
    EXPECT_EQ(server.requests().size(), 1u) << "the session at quit";
}

}  // namespace
