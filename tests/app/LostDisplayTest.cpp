#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/data/TempDirectory.h"
#include "support/RunCommand.h"

namespace {

// The game races in a window on a virtual display, and the display goes away under it: the game ends at
// once, saying why, instead of running on (or hanging) without one.
TEST(LostDisplay, TheGameEndsWhenItsDisplayGoesAway) {
    if (testsupport::RunCommand("command -v Xvfb >/dev/null 2>&1").status != 0) GTEST_SKIP() << "no Xvfb here";
    enginetest::TempDirectory dir;
    const std::string d = "'" + dir.path().string() + "'";
    // The display's number comes back from the server once it listens; the server goes once the game is
    // in its frames (the main scene loaded, a second on).
    const std::string script = "mkdir " + d + "/data; "
                               "Xvfb -displayfd 1 -screen 0 640x480x24 -nolisten tcp >" + d + "/display 2>/dev/null & x=$!; "
                               "for i in $(seq 100); do [ -s " + d + "/display ] && break; sleep 0.1; done; "
                               "DISPLAY=:$(cat " + d + "/display) timeout -k 5 60 " KARTRACE_BINARY " --script " KARTRACE_SOURCE_DIR
                               "/scripts/race.txt --data-dir " + d + "/data >" + d + "/out 2>&1 & g=$!; "
                               "for i in $(seq 300); do grep -q \"Loaded scene 'Main'\" " + d + "/out && break; sleep 0.1; done; "
                               "sleep 1; kill -9 $x; wait $g; echo \"status $?\"; cat " + d + "/out";
    std::ofstream(dir.path() / "run.sh") << script << "\n";
    const testsupport::CommandResult run = testsupport::RunCommand("sh " + d + "/run.sh");
    EXPECT_NE(run.output.find("status 1\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("[Window] The display's connection is lost: the program ends"), std::string::npos)
        << run.output;
}

}  // namespace
