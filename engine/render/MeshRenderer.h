#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter at the object's place, once per material slot.
class MeshRenderer : public Renderer {
public:
    void Collect(RenderFrame& frame) override;
};

}  // namespace engine
