#include "services/GamepadHaptics.h"

#include <algorithm>
#include <iterator>

#include "engine/input/Input.h"

namespace services {
namespace {

struct Rumble {
    float low;
    float high;
    float seconds;
};

// Presets by id: the heavier the impact, the more of the low motor and the longer.
constexpr Rumble kPresets[] = {
    {0.0f, 0.3f, 0.03f},  // selection
    {0.2f, 0.5f, 0.15f},  // success
    {0.4f, 0.4f, 0.2f},   // warning
    {0.6f, 0.3f, 0.3f},   // failure
    {0.1f, 0.35f, 0.05f}, // light impact
    {0.35f, 0.55f, 0.08f},// medium impact
    {0.7f, 0.8f, 0.12f},  // heavy impact
    {0.2f, 0.9f, 0.04f},  // rigid impact
    {0.4f, 0.1f, 0.08f},  // soft impact
};

bool RumblePad(float low, float high, float seconds) {
    engine::Input& input = engine::Input::Main();
    return input.gamepadConnected() && input.Rumble(low, high, seconds);
}

}  // namespace

void GamepadHaptics::PlayPreset(int id) {
    constexpr int count = static_cast<int>(std::size(kPresets));
    if (id >= 0 && id < count) {
        const Rumble& r = kPresets[id];
        if (RumblePad(r.low, r.high, r.seconds)) return;
    }
    recorder_.PlayPreset(id);
}

void GamepadHaptics::PlayConstant(float amplitude, float frequency, float duration) {
    // The frequency moves the strength from the slow (low) motor to the fast (high) one.
    const float a = std::clamp(amplitude, 0.0f, 1.0f);
    const float f = std::clamp(frequency, 0.0f, 1.0f);
    if (RumblePad(a * (1 - f), a * f, duration)) return;
    recorder_.PlayConstant(amplitude, frequency, duration);
}

}  // namespace services
