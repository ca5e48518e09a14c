#pragma once

#include <array>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A sprite (or a plain rectangle of its colour without one), whole or filled part-way: horizontally,
// vertically, or radially about its centre like a clock hand.
class UiImage : public Graphic {
public:
    static void Reflect(TypeBuilder<UiImage>& type);

    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom, 1 right, 2 top,
    // 3 left.

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;

    void SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

    // The shown part as a fan of points in the unit square (0..1 over the rectangle, y up): the first point
    // is the fan's centre for a radial fill; returns the number of points (0 when nothing shows).
    int FillShape(std::array<Vec2, 8>& points) const;

    void Paint(UiPainter& painter, float groupAlpha) const override;
};

}  // namespace engine
