#pragma once

#include <cstdint>

namespace engine {

// Game time (scaled by the time scale) and real time of the current frame. The runtime advances it once a
// frame; headless runs advance real time by exactly one frame period, so runs repeat.
class Time {
public:
    static float time() { return static_cast<float>(state().time); }
    static double timeAsDouble() { return state().time; }
    static float deltaTime() { return state().inFixedStep ? kFixedDeltaTime : static_cast<float>(state().deltaTime); }
    static float unscaledTime() { return static_cast<float>(state().unscaledTime); }
    static double unscaledTimeAsDouble() { return state().unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
    static float realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
    static float fixedTime() { return static_cast<float>(state().fixedTime); }
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale() { return state().timeScale; }
    static void SetTimeScale(float scale) { state().timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return state().frameCount; }
    static int targetFrameRate() { return state().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state().targetFrameRate = fps; }
    // The period of one frame at the target frame rate (60 per second when none is set).
    static double FramePeriod() {
        const int fps = state().targetFrameRate;
        return 1.0 / (fps > 0 ? fps : 60);
    }

    static constexpr float kFixedDeltaTime = 0.02f;
    // A long real frame (a stall, a debugger) advances game time by at most this much.
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

private:
    friend class Runtime;
    struct State {
        double time = 0;
        double deltaTime = 0;
        double unscaledTime = 0;
        double unscaledDeltaTime = 0;
        double fixedTime = 0;
        double accumulator = 0;
        float timeScale = 1;
        int64_t frameCount = 0;
        int targetFrameRate = -1;
        bool inFixedStep = false;
    };
    static State& state() {
        static State s;
        return s;
    }
};

}  // namespace engine
