#pragma once

#include <glm/vec4.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the object's MeshFilter at the object's place, once per material slot. Scene data may
// give it a colour: a lit material of that colour when it has none.
class MeshRenderer : public Renderer {
public:
    void Collect(RenderFrame& frame) override;

    void Awake() override;
    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    glm::vec4 color_{-1.0f};  // none
};

}  // namespace engine
