#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace engine {
namespace {

ImU32 Pack(Vec4 c) {
    auto byte = [](float v) { return static_cast<ImU32>(std::lround(math::Clamp01(v) * 255.0f)); };
    return byte(c.x) | (byte(c.y) << 8) | (byte(c.z) << 16) | (byte(c.w) << 24);
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

}  // namespace

UiPainter::UiPainter(ImDrawList& list, ImFont& font, Vec2 screenSize, TextureLookup textures)
    : list_(list), font_(font), screen_(screenSize), textures_(std::move(textures)) {
    lines_.reserve(16);
}

void UiPainter::SetClip(Vec4 clip) {
    if (clip == clip_) return;
    if (clip_ != Vec4(-1.0f)) list_.PopClipRect();
    clip_ = clip;
    list_.PushClipRect({clip.x, screen_.y - clip.w}, {clip.z, screen_.y - clip.y}, false);
}

void UiPainter::Shape(const std::array<Vec2, 4>& c, const Vec2* unit, int count, bool fan, const Sprite* sprite,
                      Vec4 color) {
    if (count < 3) return;
    void* texture = sprite && textures_ ? textures_(*sprite) : nullptr;
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    if (texture) list_.PushTextureID(texture);
    const ImU32 col = Pack(color);
    const int triangles = fan ? count - 2 : 2;
    list_.PrimReserve(triangles * 3, count);
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < count; ++i) {
        const Vec2 u = unit[i];
        const Vec2 p = c[0] + (c[3] - c[0]) * u.x + (c[1] - c[0]) * u.y;
        const ImVec2 uv = texture ? ImVec2(u.x, 1.0f - u.y) : white;  // sprite rows run from the top
        list_.PrimWriteVtx({p.x, screen_.y - p.y}, uv, col);
    }
    if (fan) {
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

void UiPainter::BreakLines(const char* begin, const char* end, float pixelSize, float wrapWidth) {
    lines_.clear();
    const float scale = pixelSize / font_.FontSize;
    const char* p = begin;
    while (p <= end) {
        const char* lineEnd = std::find(p, end, '\n');
        const char* s = p;
        if (wrapWidth <= 0 || s == lineEnd) {
            lines_.push_back({s, lineEnd});
        } else {
            while (s < lineEnd) {
                const char* cut = font_.CalcWordWrapPositionA(scale, s, lineEnd, wrapWidth);
                if (cut == s) cut = s + 1;  // at least one byte, so a too-narrow box still moves on
                const char* shown = cut;
                while (shown > s && IsSpace(shown[-1])) --shown;
                lines_.push_back({s, shown});
                s = cut;
                while (s < lineEnd && IsSpace(*s)) ++s;
            }
        }
        if (lineEnd == end) break;
        p = lineEnd + 1;
    }
}

Vec2 UiPainter::MeasureText(const char* begin, const char* end, float pixelSize, float wrapWidth) {
    BreakLines(begin, end, pixelSize, wrapWidth);
    float width = 0;
    for (const Line& line : lines_)
        width = std::max(width, font_.CalcTextSizeA(pixelSize, FLT_MAX, 0, line.begin, line.end).x);
    return {width, pixelSize * static_cast<float>(lines_.size())};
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
    const float pixelsPerUnit = unitsHigh > 0 ? box.y / unitsHigh : std::abs(rt.transform().lossyScale().y);
    const char* begin = text.text.data();
    const char* end = begin + text.text.size();
    const float spacing = text.lineSpacing > 0 ? text.lineSpacing : 1.0f;
    const float wrap = text.wordWrap ? box.x : 0.0f;

    float size = text.fontSize * pixelsPerUnit;
    if (text.autoSize) {
        // The largest size that fits, to a tenth of a unit.
        float small = std::max(text.minSize, 1.0f) * pixelsPerUnit;
        float large = std::max(text.maxSize, text.minSize) * pixelsPerUnit;
        size = small;
        for (int i = 0; i < 12 && large - small > 0.1f * pixelsPerUnit; ++i) {
            const float mid = (small + large) * 0.5f;
            const Vec2 m = MeasureText(begin, end, mid, wrap);
            if (m.x <= box.x + 0.5f && m.y * spacing <= box.y + 0.5f) small = size = mid;
            else large = mid;
        }
    }
    if (size < 1.0f) return;
    BreakLines(begin, end, size, wrap);

    const int align = static_cast<int>(text.alignment);
    const int column = align % 3;  // left, centre, right
    const int row = align / 3;     // upper, middle, lower
    const float lineHeight = size * spacing;
    const float total = lineHeight * static_cast<float>(lines_.size());
    float y = screen_.y - hi.y;  // the box's top in draw-list coordinates
    if (row == 1) y += (box.y - total) * 0.5f;
    if (row == 2) y += box.y - total;
    const ImU32 col = Pack(color);
    for (const Line& line : lines_) {
        float x = lo.x;
        if (column != 0) {
            const float width = font_.CalcTextSizeA(size, FLT_MAX, 0, line.begin, line.end).x;
            x += column == 1 ? (box.x - width) * 0.5f : box.x - width;
        }
        if (line.end > line.begin) list_.AddText(&font_, size, {std::floor(x), std::floor(y)}, col, line.begin, line.end);
        y += lineHeight;
    }
}

}  // namespace engine
