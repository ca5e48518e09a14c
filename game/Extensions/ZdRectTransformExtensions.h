#pragma once

namespace engine {
class RectTransform;
}

// Edge offsets of a UI rectangle from its anchors: the lower-left corner's offset (left, bottom) and the
// upper-right corner's (minus right, minus top). Moving one edge leaves the opposite one where it is.
class ZdRectTransformExtensions {
public:
    static void SetLeft(engine::RectTransform& that, float left);
    static void SetRight(engine::RectTransform& that, float right);
    static void SetTop(engine::RectTransform& that, float top);
    static void SetBottom(engine::RectTransform& that, float bottom);
};
