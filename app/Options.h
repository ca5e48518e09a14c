#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// The program's command line.
struct Options {
    bool headless = false;
    int64_t frames = -1;
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::string script;
    bool testBuild = false;
    bool help = false;
};

// Parses the arguments after the program name; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string Usage();

}  // namespace app
