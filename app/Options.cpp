/*
 * Reads the command line in one left-to-right pass and stops at the first bad argument, with the
 * reason in `error`. A repeated option overwrites its earlier value. The default data directory is
 * filled in only after the pass.
 */
#include "app/Options.h"

#include <cstdlib>

#include "engine/data/DataDirectory.h"

namespace app {
namespace {

// The whole text must be a number: "12x" stops at 'x' and fails, and a value beyond 64 bits fails
// through errno. `out` is written only on success.
bool ParseInt(const std::string& text, int64_t& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so a stale error would reject a good
    // number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}

}  // namespace

std::string Usage() {
    return "usage: kartrace [--headless] [--frames N] [--seed N] [--data-dir DIR] [--assets DIR] [--script FILE] "
           "[--test-build]";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            // Moves the loop's own index, so the value is not read as an option next. It is taken
            // as it stands: "--script --headless" gives a script named "--headless".
            out = args[++i];
            // An empty path would fall back to the default one: for --data-dir that is the player's own save.
            if (out.empty()) {
                error = "option " + a + " needs a non-empty value";
                return false;
            }
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--test-build") {
            o.testBuild = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames" || a == "--seed") {
            if (!value(v)) return std::nullopt;
            int64_t n = 0;
            if (!ParseInt(v, n) || n < 0) {
                error = "option " + a + " needs a non-negative whole number, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--frames")
                o.frames = n;
            else
                o.seed = static_cast<uint64_t>(n);
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--assets") {
            if (!value(o.assetsDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    if (o.dataDir.empty()) o.dataDir = engine::DataDirectory::Default().string();
    return o;
}

}  // namespace app
