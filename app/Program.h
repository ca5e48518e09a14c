#pragma once

namespace app {

// Parses the command line, starts the engine and runs the game until it quits.
int RunProgram(int argc, char** argv);

}  // namespace app
