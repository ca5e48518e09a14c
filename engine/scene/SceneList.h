#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The scenes of the build, in build-index order, from Scenes/scenes.json:
//     {"scenes": ["Main", "Home", "Maps/Forest"]}
// Each entry is a file Scenes/<entry>.scene.json; the scene's name is the entry's last part.
class SceneList {
public:
    struct Entry {
        std::string path;
        std::string name;
    };

    // Reads the list of the assets directory; an unreadable list logs an error and is empty.
    static SceneList Read(const std::filesystem::path& scenesDirectory);

    int count() const { return static_cast<int>(entries_.size()); }
    const Entry* At(int buildIndex) const;
    // By name or by path; -1 when the scene is not in the build.
    int IndexOf(const std::string& nameOrPath) const;
    std::filesystem::path FileOf(int buildIndex) const;

private:
    std::filesystem::path directory_;
    std::vector<Entry> entries_;
};

}  // namespace engine
