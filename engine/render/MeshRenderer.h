#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// Draws the mesh of the object's MeshFilter at the object's place, once per material slot. Scene data may
// give it a colour and a texture (repeating `textureScale` times over the mesh's uv, or every `textureScale`
// world units with `worldMapping`): a lit material of them when it has none.
class MeshRenderer : public Renderer {
public:
    void Collect(RenderFrame& frame) override;

    void Awake() override;
    static void Reflect(TypeBuilder<MeshRenderer>& type);

private:
    glm::vec4 color_{-1.0f};  // none
    const Sprite* texture_ = nullptr;
    glm::vec2 textureScale_{1.0f};
    bool worldMapping_ = false;
};

}  // namespace engine
