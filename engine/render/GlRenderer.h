#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/GlFrameTargets.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/GlTextureCache.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Material;

// The OpenGL 3.3 core renderer: lit low-poly meshes (one directional light and ambient), linear fog,
// alpha-blended materials drawn back to front after the opaque ones, and camera-facing particle quads.
// The quality level in use (QualitySettings) sets multisampling, the 3D image's scale and the light's
// shadows. It draws into its own framebuffer, so a frame can be read back at any time, or, made to draw
// into the window, into the window's back buffer (no frame of its own to copy over: a frame reads back
// only until it is presented). Needs a current GL context; at creation it reports the graphics device
// (shader level, memory where the driver tells) to DeviceInfo.
class GlRenderer : public RenderBackend {
public:
    // Null (and a logged error) when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create(bool intoWindow = false);
    ~GlRenderer() override;

    bool isNull() const override { return false; }
    void Render(const RenderFrame& frame, glm::ivec2 size) override;
    void Present(glm::ivec2 windowSize) override;
    bool ReadPixels(Image& out) override;
    // Binds the frame's target again (for overlays drawn after other GL work).
    void BindTarget();
    // What the last frame's 3D image was drawn at (the quality level's scale and multisampling).
    glm::ivec2 sceneSize() const { return targets_.sceneSize(); }
    int sceneSamples() const { return targets_.sceneSamples(); }
    bool shadowsDrawn() const { return shadowsDrawn_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        unsigned indexType = 0;  // GL_UNSIGNED_SHORT where every index fits, else GL_UNSIGNED_INT
        uint64_t revision = 0;
    };
    struct ParticleVertex {
        glm::vec3 centre;
        glm::vec2 corner;
        glm::vec4 color;
        float size;
    };

    explicit GlRenderer(bool intoWindow) : targets_(intoWindow) {}
    bool Init();
    void ReportDevice();
    GpuMesh* Upload(const Mesh& mesh);
    void ReleaseDeadMeshes();
    void SortItems(const RenderFrame& frame);
    // The opaque items' depth into the shadow map; false when there is no shadow this frame.
    bool DrawShadows(const RenderFrame& frame, const glm::mat4& lightViewProjection);
    void DrawItems(const RenderFrame& frame, const glm::mat4& viewProjection, bool shadows,
                   const glm::mat4& lightViewProjection);
    void DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection);
    void BindTexture(const Material& material);

    GlProgram lit_;
    GlProgram particles_;
    struct {
        int model, viewProjection, normalMatrix, color, lit, lightDir, lightColor, ambient, fog, fogColor, fogStart,
            fogEnd, cameraPos, texture, mapping, textureScale, shadows, shadowMap, lightViewProjection;
    } litUniforms_{};
    GlTextureCache textures_;
    struct {
        int viewProjection, right, up, fog, fogColor, fogStart, fogEnd, cameraPos;
    } particleUniforms_{};

    GlFrameTargets targets_;
    GlShadowMap shadowMap_;
    bool hasFrame_ = false;
    bool shadowsDrawn_ = false;

    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::vector<uint64_t> released_;
    std::vector<uint32_t> order_;  // draw order of the frame's items
    std::vector<float> depth_;
    unsigned particleVao_ = 0, particleVbo_ = 0;
    size_t particleCapacity_ = 0;
    std::vector<ParticleVertex> particleVertices_;
};

}  // namespace engine
