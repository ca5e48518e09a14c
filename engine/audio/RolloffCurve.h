#pragma once

#include <vector>

namespace engine {

// Gain over distance for a 3D sound, as keys of (distance as a fraction of the maximum distance, gain),
// joined by straight lines and held flat beyond the first and last key.
class RolloffCurve {
public:
    struct Key {
        float distance;  // 0..1 of the maximum distance
        float gain;
    };

    // Full at the source, silent at the maximum distance.
    RolloffCurve() : keys_{{0.0f, 1.0f}, {1.0f, 0.0f}} {}
    explicit RolloffCurve(std::vector<Key> keys);

    float Evaluate(float distanceFraction) const;
    const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
