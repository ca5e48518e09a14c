#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/graphics/Image.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// Draws frames. The GL renderer draws into its own target, which overlays (the UI) draw into after Render
// and which Present puts on the window; the null renderer, used headless, draws nothing but keeps the same
// calls so everything above it behaves alike.
class RenderBackend {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
    };

    virtual ~RenderBackend() = default;

    virtual bool isNull() const = 0;
    // Draws the frame at a size in pixels and leaves its target bound for overlays.
    virtual void Render(const RenderFrame& frame, glm::ivec2 size) = 0;
    // Copies the last frame to the bound window framebuffer (the caller swaps).
    virtual void Present(glm::ivec2 windowSize) = 0;
    // The last rendered frame (with any overlay drawn into it). False when there is none.
    virtual bool ReadPixels(Image& out) = 0;

    // The last frame as a PNG file. False, with a logged error, when there is no frame or the file fails.
    bool SaveScreenshot(const std::string& path);

    const Stats& stats() const { return stats_; }
    int framesRendered() const { return frames_; }

protected:
    Stats stats_;
    int frames_ = 0;
};

}  // namespace engine
