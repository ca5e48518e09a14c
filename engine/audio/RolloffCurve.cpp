/*
 * Interpolates gain linearly between keys that the constructor sorts by distance.
 */
#include "engine/audio/RolloffCurve.h"

#include <algorithm>

namespace engine {

RolloffCurve::RolloffCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Stable, so two keys at one distance keep their given order and can form a step.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.distance < b.distance; });
}

float RolloffCurve::Evaluate(float x) const {
    if (keys_.empty()) return 1.0f;
    if (x <= keys_.front().distance) return keys_.front().gain;
    if (x >= keys_.back().distance) return keys_.back().gain;
    // Finds the first key beyond x. With the default keys, 0.25 gives 1 + (0 - 1) * 0.25 / 1 =
    // 0.75.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), x, [](float v, const Key& k) { return v < k.distance; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.distance - a.distance;
    return span > 0.0f ? a.gain + (b.gain - a.gain) * (x - a.distance) / span : b.gain;
}

}  // namespace engine
