#include "engine/ui/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

namespace engine {
namespace {

// The sizes glyphs are rasterised at, in pixels per em.
constexpr int kRasterSizes[] = {24, 48, 96, 160};

int RasterSize(float emPixels) {
    for (int s : kRasterSizes)
        if (emPixels <= static_cast<float>(s) * 1.1f) return s;
    return kRasterSizes[std::size(kRasterSizes) - 1];
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts, int width, int height)
    : fonts_(fonts), width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 0) {
    Clear();
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 255;
        pixels_[i + 3] = 0;
    }
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
    full_ = false;
}

void GlyphAtlas::EndFrame() {
    if (full_) Clear();
}

const GlyphAtlas::Glyph* GlyphAtlas::Get(int face, uint32_t glyph, float emPixels) {
    const int size = RasterSize(emPixels);
    const uint64_t key = (static_cast<uint64_t>(face) << 40) | (static_cast<uint64_t>(size) << 32) | glyph;
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (full_) return nullptr;
    FT_Face ft = fonts_.RasterFace(face);
    if (!ft || FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0)
        return nullptr;
    const FT_Bitmap& bitmap = ft->glyph->bitmap;
    const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    Glyph g;
    g.rasterSize = static_cast<float>(size);
    g.offset = {static_cast<float>(ft->glyph->bitmap_left), static_cast<float>(ft->glyph->bitmap_top)};
    g.size = {static_cast<float>(w), static_cast<float>(h)};
    if (w > 0 && h > 0) {
        // Shelves left to right, one pixel apart so filtering never bleeds a neighbour in.
        if (shelfX_ + w + 1 > width_) {
            shelfY_ += shelfHeight_ + 1;
            shelfX_ = 0;
            shelfHeight_ = 0;
        }
        if (w + 1 > width_ || shelfY_ + h + 1 > height_) {
            full_ = true;
            return nullptr;
        }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels_[(static_cast<size_t>(shelfY_ + 1 + y) * width_ + shelfX_ + 1 + x) * 4 + 3] =
                    bitmap.buffer[y * bitmap.pitch + x];
        g.uvMin = {static_cast<float>(shelfX_ + 1) / width_, static_cast<float>(shelfY_ + 1) / height_};
        g.uvMax = {static_cast<float>(shelfX_ + 1 + w) / width_, static_cast<float>(shelfY_ + 1 + h) / height_};
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h + 1);
        dirty_ = true;
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
