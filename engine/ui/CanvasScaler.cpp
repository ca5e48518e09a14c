#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(CanvasScaler, 0);

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& type) {
    DeclareFields(type,
                  Field("scaleMode", &CanvasScaler::scaleMode),
                  Field("referenceResolution", &CanvasScaler::referenceResolution),
                  Field("screenMatchMode", &CanvasScaler::screenMatchMode),
                  Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                  Field("scaleFactor", &CanvasScaler::scaleFactor));
}

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1.0f;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::min(screenSize.x / referenceResolution.x, screenSize.y / referenceResolution.y);
    const float w = std::log2(screenSize.x / referenceResolution.x);
    const float h = std::log2(screenSize.y / referenceResolution.y);
    const float m = math::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

}  // namespace engine
