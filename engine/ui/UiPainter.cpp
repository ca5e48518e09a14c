/*
 * Turns widget shapes and texts into vertices and indices of an ImGui draw list, flipping y on the
 * way because widgets measure from the bottom of the screen. Shape maps unit-square points onto a
 * rectangle's corners; Text has the layout fit a string to its box, then draws one textured quad
 * per visible glyph. Both add to the list under the clip last given to SetClip, so the clip has to
 * be set before the drawing it applies to.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {
namespace {

// Red goes in the lowest byte and alpha in the highest, ImGui's default order; 0.5 becomes 128.
ImU32 Pack(Vec4 c) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(math::Clamp01(v) * 255.0f)); };
    return byte(c.x) | (byte(c.y) << 8) | (byte(c.z) << 16) | (byte(c.w) << 24);
}

}  // namespace

UiPainter::UiPainter(ImDrawList& list, TextLayout& layout, GlyphAtlas& glyphs, void* glyphTexture, Vec2 screenSize,
                     TextureLookup textures)
    : list_(list),
      layout_(layout),
      glyphs_(glyphs),
      glyphTexture_(glyphTexture),
      screen_(screenSize),
      textures_(std::move(textures)) {}

void UiPainter::SetClip(Vec4 clip) {
    if (clip == clip_) return;
    // At most one clip of the painter's is on the list's stack: the old one is popped before the
    // new one is pushed. The initial -1 means that none has been pushed yet, so there is nothing
    // to pop.
    if (clip_ != Vec4(-1.0f)) list_.PopClipRect();
    clip_ = clip;
    // Flipping swaps the edges: on a screen 1000 high, y from 100 to 300 becomes 700 to 900. The
    // false makes the clip replace the current one instead of being intersected with it.
    list_.PushClipRect({clip.x, screen_.y - clip.w}, {clip.z, screen_.y - clip.y}, false);
}

void UiPainter::Shape(const std::array<Vec2, 4>& c, const Vec2* unit, int count, bool fan, const Sprite* sprite,
                      Vec4 color) {
    if (count < 3) return;
    void* texture = sprite && textures_ ? textures_(*sprite) : nullptr;
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    // Pushed before the reserve, so that the indices are counted in a draw command that uses this
    // texture.
    if (texture) list_.PushTextureID(texture);
    const ImU32 col = Pack(color);
    const int triangles = fan ? count - 2 : 2;
    list_.PrimReserve(triangles * 3, count);
    // Read after PrimReserve, which may restart the numbering when indices are 16-bit, and before
    // the vertices are written, as each write advances the counter.
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vec2 u = unit[i];
        // Only three corners are needed: u.x runs along the bottom edge and u.y up the left one,
        // so a rotated rectangle keeps its slant.
        const Vec2 p = c[0] + (c[3] - c[0]) * u.x + (c[1] - c[0]) * u.y;
        const ImVec2 uv = texture ? ImVec2(u.x, 1.0f - u.y) : white;  // sprite rows run from the top
        list_.PrimWriteVtx({p.x, screen_.y - p.y}, uv, col);
    }
    if (fan) {
        // Five points give the triangles (0, 1, 2), (0, 2, 3) and (0, 3, 4), matching the count -
        // 2 reserved.
        for (int i = 1; i + 1 < count; ++i) {
            list_.PrimWriteIdx(base);
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
    } else {
        for (int i : {0, 1, 2, 0, 2, 3}) list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
    }
    if (texture) list_.PopTextureID();
}

void UiPainter::Text(const RectTransform& rt, const TextGraphic& text, Vec4 color) {
    const auto c = rt.WorldCorners();
    Vec2 lo = c[0], hi = c[0];
    for (const Vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec2 box = hi - lo;
    const float unitsHigh = std::abs(rt.size().y);
    // A box 50 units high that covers 100 pixels gives 2, so a font size of 20 is laid out at 40
    // pixels. Without a height to divide by, the transform's scale is used.
    const float pixelsPerUnit = unitsHigh > 0 ? box.y / unitsHigh : std::abs(rt.transform().lossyScale().y);
    const float spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
    TextBox fit;
    fit.width = box.x;
    fit.height = box.y;
    fit.size = text.fontSize * pixelsPerUnit;
    fit.wrap = text.wordWrap;
    fit.autoSize = text.autoSize;
    fit.minSize = std::max(text.minSize, 1.0f) * pixelsPerUnit;
    fit.maxSize = std::max(text.maxSize, text.minSize) * pixelsPerUnit;
    fit.lineSpacing = spacing;
    // An auto-sized text goes on whatever its nominal size, because the layout picks the size; the
    // result is checked again below.
    if (fit.size < 1.0f && !fit.autoSize) return;
    const LaidOutText& laid = layout_.Cached(text.text, fit);
    if (laid.size < 1.0f) return;

    const int align = static_cast<int>(text.alignment);
    // Alignment counts along the rows: 5 is row 1, column 2, so middle right.
    int column = align % 3;  // left, centre, right
    const int row = align / 3;  // upper, middle, lower
    // A right-to-left text starts at the other side.
    if (laid.rightToLeft && column != 1) column = 2 - column;
    const float lineHeight = laid.size * spacing;
    const float total = lineHeight * static_cast<float>(laid.lines.size());
    float top = screen_.y - hi.y;  // the box's top in draw-list coordinates
    if (row == 1) top += (box.y - total) * 0.5f;
    if (row == 2) top += box.y - total;
    // A line's glyphs sit in the middle of its height.
    const float baselineDrop = (lineHeight - laid.size) * 0.5f + laid.ascender * laid.em;
    const ImU32 col = Pack(color);
    list_.PushTextureID(glyphTexture_);
    for (const ShapedLine& line : laid.lines) {
        const float width = line.width * laid.em;
        float x = lo.x;
        if (column == 1) x += (box.x - width) * 0.5f;
        if (column == 2) x += box.x - width;
        // Each baseline is rounded to a whole pixel, but top is not, so rounding errors do not add
        // up from line to line.
        const float baseline = std::round(top + baselineDrop);
        for (const ShapedGlyph& g : line.glyphs) {
            const GlyphAtlas::Glyph* glyph = glyphs_.Get(g.face, g.glyph, laid.em);
            // A glyph without a picture can be skipped without moving its neighbours, since each
            // one's place comes from its own g.x.
            if (!glyph || glyph->size.x <= 0) continue;
            // The glyph's picture may have been rasterised at another size: one made at 32 and
            // shown at an em of 40 is enlarged 1.25 times, offsets included.
            const float scale = laid.em / glyph->rasterSize;
            const ImVec2 a(x + g.x * laid.em + glyph->offset.x * scale, baseline - g.y * laid.em - glyph->offset.y * scale);
            const ImVec2 b(a.x + glyph->size.x * scale, a.y + glyph->size.y * scale);
            list_.PrimReserve(6, 4);
            list_.PrimRectUV(a, b, {glyph->uvMin.x, glyph->uvMin.y}, {glyph->uvMax.x, glyph->uvMax.y}, col);
        }
        top += lineHeight;
    }
    list_.PopTextureID();
}

}  // namespace engine
