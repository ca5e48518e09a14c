#pragma once

#include <cstdint>

namespace engine {

// Holds the frame rate at or below a target by sleeping out the rest of each frame period (there is no
// vsync under Xvfb or the offscreen driver). A target of 0 or less means no cap.
class FrameLimiter {
public:
    explicit FrameLimiter(int targetFrameRate = 60);

    void SetTargetFrameRate(int targetFrameRate);
    int targetFrameRate() const { return target_; }
    // Call once per frame, after presenting it: waits until the next frame's start time is reached.
    void Wait();

private:
    int target_ = 60;
    uint64_t next_ = 0;  // performance-counter tick at which the next frame may start
};

}  // namespace engine
