/*
 * Works out a material's blending and depth writes from its queue, keywords, integer properties
 * and colour alpha. For example, alpha 0.5 on queue 2000 with no keywords or properties is
 * transparent, with factors 5 and 10 and no depth writes.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Create(glm::vec4 color, std::string name) {
    return std::make_shared<Material>(color, std::move(name));
}

int Material::GetInt(const std::string& property, int fallback) const {
    const auto it = ints_.find(property);
    return it == ints_.end() ? fallback : it->second;
}

bool Material::HasBlendSetup() const {
    return renderQueue() >= kTransparentQueue || IsKeywordEnabled("_ALPHABLEND_ON") ||
           IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
}

bool Material::IsTransparent() const { return HasBlendSetup() || color_.w < 1.0f; }

// The blend properties count only on a blending set-up; a faded opaque material blends plainly.
int Material::srcBlend() const {
    // Premultiplied colour already contains its alpha, so the source factor defaults to One.
    const int fallback = IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? One : SrcAlpha;
    return HasBlendSetup() ? GetInt("_SrcBlend", fallback) : SrcAlpha;
}

int Material::dstBlend() const { return HasBlendSetup() ? GetInt("_DstBlend", OneMinusSrcAlpha) : OneMinusSrcAlpha; }

bool Material::zWrite() const {
    // An explicit property wins over transparency, even when it is 0.
    if (HasProperty("_ZWrite")) return GetInt("_ZWrite") != 0;
    return !IsTransparent();
}

}  // namespace engine
