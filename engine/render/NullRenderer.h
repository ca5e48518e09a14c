#pragma once

#include "engine/render/RenderBackend.h"

namespace engine {

// The headless renderer: counts what a frame would draw, draws nothing, has no pixels.
class NullRenderer : public RenderBackend {
public:
    bool isNull() const override { return true; }
    void Render(const RenderFrame& frame, glm::ivec2 size) override;
    void Present(glm::ivec2) override {}
    bool ReadPixels(Image&) override { return false; }
};

}  // namespace engine
