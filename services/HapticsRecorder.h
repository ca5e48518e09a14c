#pragma once

#include <vector>

#include "services/Haptics.h"

namespace services {

// Keeps every haptics call in order, for a machine with nothing to vibrate and for tests.
class HapticsRecorder : public Haptics {
public:
    struct Call {
        // The preset id, or -1 for a constant vibration.
        int presetId = -1;
        float amplitude = 0;
        float frequency = 0;
        float duration = 0;
    };

    void PlayPreset(int id) override { calls_.push_back({id, 0, 0, 0}); }
    void PlayConstant(float amplitude, float frequency, float duration) override {
        calls_.push_back({-1, amplitude, frequency, duration});
    }

    const std::vector<Call>& calls() const { return calls_; }
    void Clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

}  // namespace services
