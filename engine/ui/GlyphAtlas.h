#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/ui/FontLibrary.h"

namespace engine {

// The glyphs drawn so far, rasterised with FreeType into one GL texture whose red channel is the glyph's
// coverage (read as white with that alpha). A glyph is rasterised at one of a few sizes, the nearest above
// the size it is drawn at, and scaled from there. When the picture is full it is emptied and filled again
// from the next frame on. Only the glyphs not yet uploaded are held here, each with a clear border of one
// texel, so that filtering at a glyph's edge reads nothing else.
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
    // Glyphs added since the last upload, or no upload yet.
    bool dirty() const { return !allocated_ || !pending_.empty(); }
    // Writes the glyphs added since the last upload into `texture` (made here at its first upload) and lets
    // their pixels go. Needs a current GL context.
    void Upload(unsigned texture);
    // At the end of a frame: empties a picture that ran full.
    void EndFrame();

private:
    // A glyph's bitmap with its border, waiting in `pendingPixels_` from `offset` on.
    struct Pending {
        int x = 0, y = 0, width = 0, height = 0;
        size_t offset = 0;
    };

    void Clear();

    FontLibrary& fonts_;
    int width_;
    int height_;
    std::vector<Pending> pending_;
    std::vector<uint8_t> pendingPixels_;
    bool allocated_ = false;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool full_ = false;
};

}  // namespace engine
