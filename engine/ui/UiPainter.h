#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Maths.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class RectTransform;
class Sprite;
class TextGraphic;

// Draws widgets into a Dear ImGui draw list. Widgets give screen pixels with the origin at the bottom-left;
// the painter turns them into the draw list's top-left coordinates.
class UiPainter {
public:
    // The texture of a sprite (null: drawn as a plain rectangle of its colour).
    using TextureLookup = std::function<void*(const Sprite&)>;

    UiPainter(ImDrawList& list, ImFont& font, Vec2 screenSize, TextureLookup textures);

    // A shape given in the unit square of a rectangle whose corners are bottom-left, top-left, top-right,
    // bottom-right: a quad of four points, or a fan around its first point.
    void Shape(const std::array<Vec2, 4>& corners, const Vec2* unitPoints, int count, bool fan, const Sprite* sprite,
               Vec4 color);
    void Text(const RectTransform& rt, const TextGraphic& text, Vec4 color);
    // Clips what follows to a screen rectangle (min x, min y, max x, max y).
    void SetClip(Vec4 clip);

    // The size in pixels that text lines take at a pixel size with an optional wrap width (0: none).
    Vec2 MeasureText(const char* begin, const char* end, float pixelSize, float wrapWidth);

private:
    struct Line {
        const char* begin;
        const char* end;
    };
    void BreakLines(const char* begin, const char* end, float pixelSize, float wrapWidth);

    ImDrawList& list_;
    ImFont& font_;
    Vec2 screen_;
    TextureLookup textures_;
    Vec4 clip_{-1.0f};
    std::vector<Line> lines_;
};

}  // namespace engine
