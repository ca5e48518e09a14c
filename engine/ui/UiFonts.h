#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

namespace engine {

// The UI's font: DejaVu Sans for Latin, Greek and Cyrillic, merged with WenQuanYi Micro Hei for Han, kana
// and Hangul. The atlas holds only the characters the game's texts use: a text with a character not yet
// in it asks for a rebuild before the next frame is drawn, so any text shows from its first frame.
class UiFonts {
public:
    // Glyphs are rasterised at this size and scaled for every other.
    static constexpr float kBaseSize = 48.0f;

    UiFonts();
    // Reads the font files (found with fc-match); false, logged, when no Latin font can be read.
    bool Load();
    // Notes the characters of `utf8`; true when one of them is not in the atlas yet.
    bool Require(std::string_view utf8);
    bool needsBuild() const { return dirty_; }
    // Builds the atlas with every character noted so far.
    void Build(ImFontAtlas& atlas);
    ImFont* font() const { return font_; }

    // The file fontconfig picks for a family, or `fallback` when it cannot be asked.
    static std::string FindFontFile(const std::string& family, const std::string& fallback);

private:
    std::vector<unsigned char> latin_;
    std::vector<unsigned char> cjk_;
    ImFontGlyphRangesBuilder builder_;
    ImVector<ImWchar> ranges_;
    ImFont* font_ = nullptr;
    bool dirty_ = true;
};

}  // namespace engine
