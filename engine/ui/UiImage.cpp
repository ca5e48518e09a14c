/*
 * Works out which part of an image widget shows and hands it to the painter. Paint gets the
 * outline from FillShape as points in the unit square, works tint and group alpha into the colour,
 * and passes both on with the rectangle's world corners. Whole and straight fills are quads; a
 * partial radial fill is a fan whose rim points come from Boundary.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

ENGINE_COMPONENT(UiImage, 0);

void UiImage::Reflect(TypeBuilder<UiImage>& type) {
    type.DerivesFrom<Graphic>();
    DeclareFields(type,
                  Field("sprite", &UiImage::sprite),
                  Field("type", &UiImage::type),
                  Field("fillMethod", &UiImage::fillMethod),
                  Field("fillOrigin", &UiImage::fillOrigin),
                  Field("fillAmount", &UiImage::fillAmount),
                  Field("fillClockwise", &UiImage::fillClockwise));
}

namespace {

// Where a ray from the centre at `degrees` leaves the unit square.
Vec2 Boundary(float degrees) {
    // The direction is stretched until its longer axis reaches 0.5: at 45 degrees both axes are
    // 0.707, so t is 0.707 and the point is the corner (1, 1).
    const float r = degrees * math::kDeg2Rad;
    const Vec2 d{std::cos(r), std::sin(r)};
    const float t = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2(0.5f) + d * t;
}

float Wrap360(float a) {
    // fmod keeps the sign of its input, so -45 stays -45 and needs a turn added to become 315.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

int UiImage::FillShape(std::array<Vec2, 8>& points) const {
    const float fill = type == Type::Filled ? math::Clamp01(fillAmount) : 1.0f;
    if (fill <= 0) return 0;
    if (type == Type::Simple || fill >= 1.0f || fillMethod != FillMethod::Radial360) {
        Vec2 lo{0, 0}, hi{1, 1};
        if (type == Type::Filled && fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) lo.x = 1 - fill; else hi.x = fill;
        } else if (type == Type::Filled && fillMethod == FillMethod::Vertical) {
            if (fillOrigin == 1) lo.y = 1 - fill; else hi.y = fill;
        }
        points[0] = {lo.x, lo.y};
        points[1] = {lo.x, hi.y};
        points[2] = {hi.x, hi.y};
        points[3] = {hi.x, lo.y};
        return 4;
    }
    // Radial: a fan from the centre, from the origin's edge, through the corners swept, to the end angle.
    static constexpr float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = fill * 360.0f;
    const float dir = fillClockwise ? -1.0f : 1.0f;  // clockwise on screen turns towards smaller angles
    int n = 0;
    // Centre, start, up to four corners and the end make at most seven points, within the array's
    // eight.
    points[n++] = Vec2(0.5f);
    points[n++] = Boundary(start);
    float corners[4];
    int count = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Degrees swept before this corner is reached. From the bottom (270), clockwise with fill
        // 0.25, corner 225 lies at 45 and is inside the sweep of 90, while corner 315 wraps to 315
        // and is left out.
        const float along = Wrap360(dir * (corner - start));
        if (along > 0 && along < sweep) corners[count++] = along;
    }
    // At most four corners: an insertion sort (std::sort here trips a false -Warray-bounds in GCC 12).
    for (int i = 1; i < count; ++i)
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < count; ++i) points[n++] = Boundary(start + dir * corners[i]);
    points[n++] = Boundary(start + dir * sweep);
    return n;
}

void UiImage::Paint(UiPainter& painter, float groupAlpha) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    std::array<Vec2, 8> shape;
    const int n = FillShape(shape);
    if (n == 0) return;
    Vec4 c = color * tint();
    c.w *= groupAlpha;
    if (c.w <= 0) return;
    const auto corners = rt->WorldCorners();
    // Must match FillShape's choice of branch: without the flag the painter draws two triangles
    // only, which would cut a fan of more than four points short.
    const bool fan = type == Type::Filled && fillMethod == FillMethod::Radial360 && fillAmount < 1.0f;
    painter.Shape(corners, shape.data(), n, fan, sprite, c);
}

}  // namespace engine
