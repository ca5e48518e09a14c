#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Sprite;

// How a surface is drawn: colour (with alpha), lighting, and the blend set-up. Shared between renderers
// through shared_ptr; a renderer that changes its own look works on a copy (Clone).
class Material {
public:
    enum class Shading { Lit, Unlit };

    // Render queue values: below kTransparentQueue draws opaque, front to back; from it on, blended, back to front.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kAlphaTestQueue = 2450;
    static constexpr int kTransparentQueue = 3000;

    // Blend factor numbers of the "_SrcBlend" / "_DstBlend" properties.
    enum BlendFactor {
        Zero = 0,
        One = 1,
        DstColor = 2,
        SrcColor = 3,
        OneMinusDstColor = 4,
        SrcAlpha = 5,
        OneMinusSrcColor = 6,
        DstAlpha = 7,
        OneMinusDstAlpha = 8,
        SrcAlphaSaturate = 9,
        OneMinusSrcAlpha = 10,
    };

    Material() = default;
    explicit Material(glm::vec4 color, std::string name = {}) : name_(std::move(name)), color_(color) {}

    static std::shared_ptr<Material> Create(glm::vec4 color = glm::vec4(1.0f), std::string name = {});
    // An independent copy (the per-renderer instance of a shared material).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    Shading shading() const { return shading_; }
    void SetShading(Shading shading) { shading_ = shading; }

    // A picture multiplied over the colour, repeating. MeshUv reads the mesh's uv times `textureScale`;
    // World projects the picture from world space along the surface's main axis, one repeat every
    // `textureScale` units, for meshes without a useful uv (ground, walls, rocks).
    enum class Mapping { MeshUv, World };
    const Sprite* texture() const { return texture_; }
    Mapping mapping() const { return mapping_; }
    glm::vec2 textureScale() const { return textureScale_; }
    void SetTexture(const Sprite* texture, Mapping mapping = Mapping::MeshUv, glm::vec2 scale = glm::vec2(1.0f)) {
        texture_ = texture;
        mapping_ = mapping;
        textureScale_ = scale;
    }
    // False for what stands at the horizon whatever its distance (the sky).
    bool fogged() const { return fogged_; }
    void SetFogged(bool fogged) { fogged_ = fogged; }

    // Integer properties ("_SrcBlend", "_DstBlend", "_ZWrite") and shader keywords ("_ALPHABLEND_ON", ...).
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    int GetInt(const std::string& property, int fallback = 0) const;
    bool HasProperty(const std::string& property) const { return ints_.count(property) > 0; }
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }
    // -1 means the shader's own queue (kGeometryQueue).
    int renderQueue() const { return renderQueue_ < 0 ? kGeometryQueue : renderQueue_; }
    int rawRenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // What the renderer does with it. A colour alpha below 1 blends with source alpha even on an opaque set-up,
    // so fading a renderer's materials shows.
    bool IsTransparent() const;
    int srcBlend() const;
    int dstBlend() const;
    bool zWrite() const;

private:
    bool HasBlendSetup() const;

    std::string name_;
    glm::vec4 color_{1.0f};
    Shading shading_ = Shading::Lit;
    const Sprite* texture_ = nullptr;
    Mapping mapping_ = Mapping::MeshUv;
    glm::vec2 textureScale_{1.0f};
    bool fogged_ = true;
    std::map<std::string, int> ints_;
    std::set<std::string> keywords_;
    int renderQueue_ = -1;
};

}  // namespace engine
