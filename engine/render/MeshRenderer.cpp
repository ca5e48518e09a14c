#include "engine/render/MeshRenderer.h"

#include "engine/assets/FieldReader.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer, 0);

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    DeclareFields(type, Field("color", &MeshRenderer::color_), Field("texture", &MeshRenderer::texture_),
                  Field("textureScale", &MeshRenderer::textureScale_), Field("worldMapping", &MeshRenderer::worldMapping_));
}

void MeshRenderer::Awake() {
    if (!sharedMaterials().empty() || (color_.x < 0.0f && !texture_)) return;
    auto material = Material::Create(color_.x >= 0.0f ? color_ : glm::vec4(1.0f));
    if (texture_)
        material->SetTexture(texture_, worldMapping_ ? Material::Mapping::World : Material::Mapping::MeshUv, textureScale_);
    SetSharedMaterial(std::move(material));
}

void MeshRenderer::Collect(RenderFrame& frame) {
    const MeshFilter* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return;
    const glm::mat4 model = transform().localToWorldMatrix();
    for (const auto& material : sharedMaterials())
        if (material) frame.items.push_back({filter->sharedMesh().get(), material.get(), model});
}

}  // namespace engine
