#pragma once

#include <filesystem>

namespace engine {

// The program's data folder "assets": scenes in Scenes/, loadable resources in Resources/. Found next to
// the program (or one folder up, for the test and benchmark programs) unless the command line set it
// (--assets).
class AssetsDirectory {
public:
    static const std::filesystem::path& Path();
    static void Set(std::filesystem::path path);
    static std::filesystem::path Default();
    static std::filesystem::path Resources() { return Path() / "Resources"; }
    static std::filesystem::path Scenes() { return Path() / "Scenes"; }
};

}  // namespace engine
