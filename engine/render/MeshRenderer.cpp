#include "engine/render/MeshRenderer.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Sprite.h"
#include "engine/core/ResetRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer, 0);

namespace {

// What a renderer's own material is made of. Renderers that look alike share one material (a renderer that
// changes its look works on a copy of it), kept while one of them holds it.
struct Look {
    glm::vec4 color;
    const Sprite* texture;
    glm::vec2 textureScale;
    bool worldMapping;

    bool operator<(const Look& other) const {
        return std::tie(color.x, color.y, color.z, color.w, texture, textureScale.x, textureScale.y, worldMapping) <
               std::tie(other.color.x, other.color.y, other.color.z, other.color.w, other.texture, other.textureScale.x,
                        other.textureScale.y, other.worldMapping);
    }
};

std::map<Look, std::weak_ptr<Material>>& Looks() {
    static std::map<Look, std::weak_ptr<Material>> looks;
    return looks;
}

// A fresh world's pictures may sit where the last one's were.
const bool reset [[maybe_unused]] = ResetRegistry::Add([] { Looks().clear(); });

}  // namespace

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type) {
    DeclareFields(type, Field("color", &MeshRenderer::color_), Field("texture", &MeshRenderer::texture_),
                  Field("textureScale", &MeshRenderer::textureScale_), Field("worldMapping", &MeshRenderer::worldMapping_));
}

void MeshRenderer::Awake() {
    if (!sharedMaterials().empty() || (color_.x < 0.0f && !texture_)) return;
    const Look look{color_.x >= 0.0f ? color_ : glm::vec4(1.0f), texture_, textureScale_, worldMapping_};
    std::weak_ptr<Material>& kept = Looks()[look];
    std::shared_ptr<Material> material = kept.lock();
    if (!material) {
        material = Material::Create(look.color);
        if (texture_)
            material->SetTexture(texture_, worldMapping_ ? Material::Mapping::World : Material::Mapping::MeshUv, textureScale_);
        kept = material;
    }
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
