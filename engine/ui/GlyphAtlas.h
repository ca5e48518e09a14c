#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

// The glyphs drawn so far, rasterised with FreeType into one white picture whose alpha is the glyph's
// coverage. A glyph is rasterised at one of a few sizes, the nearest above the size it is drawn at, and
// scaled from there. When the picture is full it is emptied and filled again from the next frame on.
class GlyphAtlas {
public:
    struct Glyph {
        Vec2 uvMin{0.0f};
        Vec2 uvMax{0.0f};
        // From the pen on the baseline to the bitmap's top-left corner (x right, y up), and its size, in pixels
        // of the size it was rasterised at.
        Vec2 offset{0.0f};
        Vec2 size{0.0f};
        float rasterSize = 1;
    };

    explicit GlyphAtlas(FontLibrary& fonts, int width = 1024, int height = 1024);

    // The glyph drawn with an em of `emPixels`; null when it cannot be rasterised (or the picture is full).
    const Glyph* Get(int face, uint32_t glyph, float emPixels);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* pixels() const { return pixels_.data(); }
    // Pixels changed since the last Clean, to be uploaded again.
    bool dirty() const { return dirty_; }
    void Clean() { dirty_ = false; }
    // At the end of a frame: empties a picture that ran full.
    void EndFrame();

private:
    void Clear();

    FontLibrary& fonts_;
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool dirty_ = true;
    bool full_ = false;
};

}  // namespace engine
