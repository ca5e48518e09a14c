#pragma once

#include <memory>

namespace services {

// The haptics device a phone build drives: preset patterns by id and constant vibrations. The desktop
// stand-in rumbles a connected gamepad and otherwise records the calls.
class Haptics {
public:
    virtual ~Haptics() = default;

    // A preset pattern: 0 selection, 1 success, 2 warning, 3 failure, 4 light, 5 medium, 6 heavy, 7 rigid and
    // 8 soft impact.
    virtual void PlayPreset(int id) = 0;
    // A constant vibration: amplitude 0..1, frequency 0..1, duration in seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;

    // The process's device; a gamepad rumble with a recorder behind it until someone installs another.
    static Haptics& Current();
    // Makes `haptics` current and hands back the one it replaces; null restores the default.
    static std::unique_ptr<Haptics> SetCurrent(std::unique_ptr<Haptics> haptics);
};

}  // namespace services
