/*
 * Moves single edges of a UI rectangle, which stores no edges but an anchored position, a size
 * delta and a pivot. Each setter works out the offsets of both corners, replaces one coordinate
 * and writes both back, so position and size change together.
 */
#include "game/Extensions/ZdRectTransformExtensions.h"

#include "engine/ui/RectTransform.h"

namespace {

// The corners' offsets from their anchors follow from the anchored position, the size delta and the pivot.
engine::Vec2 OffsetMin(const engine::RectTransform& rect) {
    return rect.anchoredPosition() - rect.sizeDelta * rect.pivot;
}

engine::Vec2 OffsetMax(const engine::RectTransform& rect) {
    return rect.anchoredPosition() + rect.sizeDelta * (engine::Vec2(1.0f) - rect.pivot);
}

void SetOffsets(engine::RectTransform& rect, engine::Vec2 min, engine::Vec2 max) {
    rect.sizeDelta = max - min;
    rect.SetAnchoredPosition(min + rect.sizeDelta * rect.pivot);
}

}  // namespace

void ZdRectTransformExtensions::SetLeft(engine::RectTransform& that, float left) {
    engine::Vec2 min = OffsetMin(that);
    min.x = left;
    SetOffsets(that, min, OffsetMax(that));
}

void ZdRectTransformExtensions::SetRight(engine::RectTransform& that, float right) {
    engine::Vec2 max = OffsetMax(that);
    // The inset counts inwards, so 20 places the upper-right corner at -20 from its anchor.
    max.x = -right;
    SetOffsets(that, OffsetMin(that), max);
}

void ZdRectTransformExtensions::SetTop(engine::RectTransform& that, float top) {
    engine::Vec2 max = OffsetMax(that);
    max.y = -top;
    SetOffsets(that, OffsetMin(that), max);
}

void ZdRectTransformExtensions::SetBottom(engine::RectTransform& that, float bottom) {
    engine::Vec2 min = OffsetMin(that);
    min.y = bottom;
    SetOffsets(that, min, OffsetMax(that));
}
