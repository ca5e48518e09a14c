#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Maths.h"

struct ImDrawList;

namespace engine {

class GlyphAtlas;
class RectTransform;
class Sprite;
class TextGraphic;
class TextLayout;

// Draws widgets into a Dear ImGui draw list. Widgets give screen pixels with the origin at the bottom-left;
// the painter turns them into the draw list's top-left coordinates.
class UiPainter {
public:
    // The texture of a sprite (null: drawn as a plain rectangle of its colour).
    using TextureLookup = std::function<void*(const Sprite&)>;

    // Texts are laid out by `layout` and drawn from `glyphs`, whose picture is the texture `glyphTexture`.
    UiPainter(ImDrawList& list, TextLayout& layout, GlyphAtlas& glyphs, void* glyphTexture, Vec2 screenSize,
              TextureLookup textures);

    // A shape given in the unit square of a rectangle whose corners are bottom-left, top-left, top-right,
    // bottom-right: a quad of four points, or a fan around its first point.
    void Shape(const std::array<Vec2, 4>& corners, const Vec2* unitPoints, int count, bool fan, const Sprite* sprite,
               Vec4 color);
    void Text(const RectTransform& rt, const TextGraphic& text, Vec4 color);
    // Clips what follows to a screen rectangle (min x, min y, max x, max y).
    void SetClip(Vec4 clip);

private:
    ImDrawList& list_;
    TextLayout& layout_;
    GlyphAtlas& glyphs_;
    void* glyphTexture_;
    Vec2 screen_;
    TextureLookup textures_;
    Vec4 clip_{-1.0f};
};

}  // namespace engine
