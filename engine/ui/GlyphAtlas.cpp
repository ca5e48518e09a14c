#include "engine/ui/GlyphAtlas.h"

#include <GL/glcorearb.h>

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
    : fonts_(fonts), width_(width), height_(height) {
    Clear();
}

void GlyphAtlas::Clear() {
    // What the texture still holds is never read again: every glyph placed from now on brings its border.
    glyphs_.clear();
    pending_.clear();
    pendingPixels_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    full_ = false;
}

void GlyphAtlas::Upload(unsigned texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!allocated_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const GLint white[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        allocated_ = true;
    }
    for (const Pending& p : pending_)
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.x, p.y, p.width, p.height, GL_RED, GL_UNSIGNED_BYTE,
                        pendingPixels_.data() + p.offset);
    pending_.clear();
    // A screen full of new texts leaves a large buffer behind; the glyphs of later frames are few.
    constexpr size_t kKeptBytes = 64 << 10;
    if (pendingPixels_.capacity() > kKeptBytes) std::vector<uint8_t>().swap(pendingPixels_);
    pendingPixels_.clear();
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
        // The bitmap inside a border of one clear texel, which the next glyph's border overlaps.
        const Pending p{shelfX_, shelfY_, std::min(w + 2, width_ - shelfX_), std::min(h + 2, height_ - shelfY_),
                        pendingPixels_.size()};
        pendingPixels_.resize(p.offset + static_cast<size_t>(p.width) * p.height, 0);
        uint8_t* out = pendingPixels_.data() + p.offset;
        for (int y = 0; y < h; ++y)
            std::copy_n(bitmap.buffer + y * bitmap.pitch, w, out + static_cast<size_t>(y + 1) * p.width + 1);
        pending_.push_back(p);
        g.uvMin = {static_cast<float>(shelfX_ + 1) / width_, static_cast<float>(shelfY_ + 1) / height_};
        g.uvMax = {static_cast<float>(shelfX_ + 1 + w) / width_, static_cast<float>(shelfY_ + 1 + h) / height_};
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h + 1);
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
