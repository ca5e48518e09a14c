#include "engine/render/FrameLimiter.h"

#include <SDL.h>

namespace engine {

FrameLimiter::FrameLimiter(int targetFrameRate) { SetTargetFrameRate(targetFrameRate); }

void FrameLimiter::SetTargetFrameRate(int targetFrameRate) {
    target_ = targetFrameRate;
    next_ = 0;
}

void FrameLimiter::Wait() {
    if (target_ <= 0) return;
    const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t period = frequency / static_cast<uint64_t>(target_);
    uint64_t now = SDL_GetPerformanceCounter();
    if (next_ == 0 || now > next_ + period) {
        // First frame, or we fell more than a frame behind: start counting afresh instead of racing to catch up.
        next_ = now + period;
        return;
    }
    // Sleep in milliseconds while far from the deadline, then spin the last bit for accuracy.
    while (now < next_) {
        const uint64_t remainingMs = (next_ - now) * 1000 / frequency;
        if (remainingMs > 2) SDL_Delay(static_cast<uint32_t>(remainingMs - 1));
        now = SDL_GetPerformanceCounter();
    }
    next_ += period;
}

}  // namespace engine
