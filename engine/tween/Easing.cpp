/*
 * Turns linear progress into eased progress; both ends are settled before a curve is chosen, so 0
 * and 1 come out exact.
 */
#include "engine/tween/Easing.h"

namespace engine {
namespace {

float OutBounce(float t) {
    // n is d squared, so neighbouring arcs meet at 1: at t = 2 / d, 0.25 + 0.75 and 0.0625 +
    // 0.9375.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::OutBack: {
            // The usual overshoot of about 10%.
            constexpr float s = 1.70158f;
            const float u = t - 1;
            // Passes 1 before settling: t = 0.5 gives about 1.088.
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::OutBounce:
            return OutBounce(t);
    }
    // A value matching no case eases linearly.
    return t;
}

}  // namespace engine
