/*
 * Works out how many screen pixels a canvas unit takes, from the screen size and the scaler's
 * fields. ScaleFor gathers these into one Inputs value and returns the last answer while they are
 * unchanged; otherwise Work computes it from that value alone. A new field that affects the scale
 * therefore has to go into Inputs.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    const Inputs in{screenSize, referenceResolution, scaleMode, screenMatchMode, matchWidthOrHeight, scaleFactor};
    // Bit for bit, so a value that reads the same is the same value, whatever it is.
    static_assert(sizeof(Inputs) == 8 * sizeof(float), "no padding between the inputs");
    // A NaN compared with == would never match itself and the scale would be worked out on every
    // call.
    if (answered_ && std::memcmp(&in, &asked_, sizeof(Inputs)) == 0) return answer_;
    asked_ = in;
    answer_ = Work(in);
    answered_ = true;
    return answer_;
}

float CanvasScaler::Work(const Inputs& in) {
    if (in.scaleMode == ScaleMode::ConstantPixelSize) return in.scaleFactor > 0 ? in.scaleFactor : 1.0f;
    const Vec2 ref = in.referenceResolution, screen = in.screenSize;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (ref.x <= 0 || ref.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    if (in.screenMatchMode == ScreenMatchMode::Expand) return std::min(screen.x / ref.x, screen.y / ref.y);
    const float w = std::log2(screen.x / ref.x);
    const float h = std::log2(screen.y / ref.y);
    const float m = math::Clamp01(in.matchWidthOrHeight);
    // With the screen 2 times the reference width and 8 times its height, w = 1 and h = 3; m = 0.5
    // gives 2 to the power 2, a scale of 4, not the plain mean of 5.
    return std::exp2(w + (h - w) * m);
}

}  // namespace engine
