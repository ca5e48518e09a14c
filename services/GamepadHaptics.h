#pragma once

#include "services/Haptics.h"
#include "services/HapticsRecorder.h"

namespace services {

// The desktop's haptics: each preset as a short rumble of the connected gamepad; with no pad (or one that
// cannot rumble, or a headless run) the call is recorded instead.
class GamepadHaptics : public Haptics {
public:
    void PlayPreset(int id) override;
    void PlayConstant(float amplitude, float frequency, float duration) override;

    // The calls that found no pad to rumble.
    const HapticsRecorder& recorder() const { return recorder_; }

private:
    HapticsRecorder recorder_;
};

}  // namespace services
