/*
 * Finds the data folder on the first call of Path and keeps it in one static slot, which Set
 * overwrites; a Set made before that first call skips the search.
 */
#include "engine/assets/AssetsDirectory.h"

#include <optional>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path>& Chosen() {
    static std::optional<std::filesystem::path> path;
    return path;
}

}  // namespace

std::filesystem::path AssetsDirectory::Default() {
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /game/bin/test this tries /game/bin/assets, then /game/assets; with neither present
        // the first is returned though it does not exist.
        const std::filesystem::path beside = program.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
        const std::filesystem::path above = program.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(above, ec)) return above;
        return beside;
    }
    return std::filesystem::current_path(ec) / "assets";
}

const std::filesystem::path& AssetsDirectory::Path() {
    auto& chosen = Chosen();
    if (!chosen) chosen = Default();
    return *chosen;
}

void AssetsDirectory::Set(std::filesystem::path path) { Chosen() = std::move(path); }

}  // namespace engine
