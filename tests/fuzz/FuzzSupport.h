#pragma once

#include <filesystem>
#include <string_view>

// What the harnesses share: a scratch folder for files made of fuzz input, and the committed assets.
namespace fuzz {

// Prints `what` and aborts when `condition` is false: a reader broke its promise on bad bytes.
void Require(bool condition, const char* what);

// This process's scratch folder (removed when the process ends).
const std::filesystem::path& ScratchDir();
// Writes `bytes` to the file at `relative` in the scratch folder (folders made as needed) and returns its path.
std::filesystem::path WriteScratch(const std::filesystem::path& relative, std::string_view bytes);

// The committed assets folder.
std::filesystem::path SourceAssets();

// Points the assets folder at `path` while it lives; loaded assets are forgotten on the way in and out.
class AssetsScope {
public:
    explicit AssetsScope(const std::filesystem::path& path);
    ~AssetsScope();
    AssetsScope(const AssetsScope&) = delete;
    AssetsScope& operator=(const AssetsScope&) = delete;

private:
    std::filesystem::path previous_;
};

}  // namespace fuzz
