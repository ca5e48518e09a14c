#pragma once

#include "engine/core/Component.h"
#include "engine/core/Maths.h"

namespace engine {

// Scales its canvas with the screen: a canvas unit is one pixel of the reference resolution, and the
// scale follows the screen's width, its height, or a blend of both (matchWidthOrHeight 0 = width,
// 1 = height, blended on a logarithmic scale so halving one and doubling the other cancel out). In Expand
// mode the scale is the smaller of the two, so the whole reference area fits on any screen (the canvas
// grows in the other direction).
class CanvasScaler : public Component {
public:
    static void Reflect(TypeBuilder<CanvasScaler>& type);

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1248.0f, 2688.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    // For ConstantPixelSize.
    float scaleFactor = 1.0f;

    // The scale for a screen of this size in pixels.
    float ScaleFor(Vec2 screenSize) const;
};

}  // namespace engine
