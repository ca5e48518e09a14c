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

    // The scale for a screen of this size in pixels (worked out again only when the size or a field changed).
    float ScaleFor(Vec2 screenSize) const;

private:
    // What the scale is worked out from.
    struct Inputs {
        Vec2 screenSize{0.0f};
        Vec2 referenceResolution{0.0f};
        ScaleMode scaleMode{};
        ScreenMatchMode screenMatchMode{};
        float matchWidthOrHeight = 0.0f;
        float scaleFactor = 0.0f;
    };
    static float Work(const Inputs& in);

    mutable Inputs asked_;
    mutable float answer_ = 0.0f;
    mutable bool answered_ = false;
};

}  // namespace engine
