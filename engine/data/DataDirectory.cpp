/*
 * Holds one process-wide data path, worked out from the environment on the first Path() call
 * unless Set() came first.
 */
#include "engine/data/DataDirectory.h"

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

std::filesystem::path DataDirectory::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset.
    if (xdg && *xdg) return std::filesystem::path(xdg) / "kartrace";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "kartrace";
    return std::filesystem::current_path() / "kartrace-data";
}

const std::filesystem::path& DataDirectory::Path() {
    auto& chosen = Chosen();
    // The default is stored, so later changes to the environment have no effect.
    if (!chosen) chosen = Default();
    return *chosen;
}

void DataDirectory::Set(std::filesystem::path path) { Chosen() = std::move(path); }

}  // namespace engine
