#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/GlProgram.h"
#include "engine/render/RenderFrame.h"

namespace engine {

// The directional light's shadow map: the depth of the opaque meshes seen from the light, over a square
// area in front of the camera. The lit shader compares against it (3x3 filtered). Needs a current GL context.
class GlShadowMap {
public:
    static constexpr int kSize = 1024;
    // Side of the covered square, in world units; it starts a little behind the camera.
    static constexpr float kCoverage = 90.0f;

    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // The light's view-projection for a frame, snapped to whole shadow-map texels so a moving camera
    // does not make shadow edges crawl.
    static glm::mat4 LightViewProjection(const RenderFrame::View& view, glm::vec3 lightDirection);

    // Builds the depth program (done by the first Begin otherwise); the map itself is made by the first
    // Begin. False when the program does not build.
    bool Prepare();
    // Binds the map for drawing depth with the frame's light matrix; false (nothing bound) when the map
    // cannot be made.
    bool Begin(const glm::mat4& lightViewProjection);
    // `indexType` is GL_UNSIGNED_SHORT or GL_UNSIGNED_INT.
    void Draw(const glm::mat4& model, unsigned vao, int indexCount, unsigned indexType);
    // Restores the state the colour pass expects (the caller binds its own target again).
    void End();
    unsigned texture() const { return texture_; }

private:
    bool Init();

    GlProgram depth_;
    int modelUniform_ = -1, lightUniform_ = -1;
    unsigned framebuffer_ = 0, texture_ = 0;
    bool failed_ = false;
};

}  // namespace engine
