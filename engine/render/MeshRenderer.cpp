#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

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

    bool operator==(const Look& other) const {
        return color == other.color && texture == other.texture && textureScale == other.textureScale &&
               worldMapping == other.worldMapping;
    }
};

struct LookHash {
    size_t operator()(const Look& look) const {
        uint64_t h = reinterpret_cast<uintptr_t>(look.texture) ^ (look.worldMapping ? 0x9E3779B97F4A7C15ull : 0);
        for (float f : {look.color.x, look.color.y, look.color.z, look.color.w, look.textureScale.x, look.textureScale.y}) {
            f += 0.0f;  // -0 and +0 are one colour, as == has it
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 0x100000001B3ull;
        }
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

std::unordered_map<Look, std::weak_ptr<Material>, LookHash>& Looks() {
    static std::unordered_map<Look, std::weak_ptr<Material>, LookHash> looks;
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
