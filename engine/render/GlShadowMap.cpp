/*
 * Draws scene depth as seen from a directional light into a square depth texture for a later pass
 * to compare against. LightViewProjection gives the matrix that Begin takes; Begin creates the
 * program, texture and framebuffer on first use and sets the depth-pass state. Draw then runs once
 * per mesh and relies on the program Begin left in use, and End puts back culling and polygon
 * offset. After a failed creation, failed_ makes later Begin calls return false without trying
 * again.
 */
#include "engine/render/GlShadowMap.h"

#include <GL/glcorearb.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

GlShadowMap::~GlShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

glm::mat4 GlShadowMap::LightViewProjection(const RenderFrame::View& view, glm::vec3 lightDirection) {
    const glm::vec3 dir = glm::length(lightDirection) > 0.0f ? glm::normalize(lightDirection) : glm::vec3(0, -1, 0);
    const float half = kCoverage * 0.5f;
    // Flatten the camera's forward so a camera looking down still covers the ground ahead of it.
    glm::vec3 ahead = view.forward();
    ahead.y = 0.0f;
    // A camera looking straight up or down has no horizontal part to normalise, so +Z stands in.
    ahead = glm::length(ahead) > 1e-4f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
    // With kCoverage 90, half is 45 and the centre lies 36 units ahead; facing along a map axis
    // under an overhead light, that covers 81 units ahead and 9 behind.
    const glm::vec3 centre = view.position + ahead * (half * 0.8f);
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses Z instead.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const float depth = kCoverage * 2.0f;
    // The eye sits 90 units back from the centre and the far plane is at 180, so casters up to 90
    // units towards the light are kept.
    const glm::mat4 lightView = glm::lookAt(centre - dir * depth * 0.5f, centre, up);
    const glm::mat4 projection = glm::ortho(-half, half, -half, half, 0.0f, depth);
    glm::mat4 viewProjection = projection * lightView;
    // Move by less than a texel so the origin falls on the texel grid.
    const glm::vec4 origin = viewProjection * glm::vec4(0, 0, 0, 1);
    // Clip space is 2 wide over kSize texels, so 512 texels per unit: an origin.x of 0.3 is 153.6
    // texels, rounds to 154 and shifts the matrix by about 0.0008. The projection is orthographic,
    // so w is 1 and needs no divide.
    const float texels = static_cast<float>(kSize) * 0.5f;
    const glm::vec2 snapped = glm::vec2(std::round(origin.x * texels), std::round(origin.y * texels)) / texels;
    viewProjection = glm::translate(glm::mat4(1.0f), glm::vec3(snapped.x - origin.x, snapped.y - origin.y, 0.0f)) *
                     viewProjection;
    return viewProjection;
}

bool GlShadowMap::Prepare() {
    if (!depth_.valid()) {
        depth_ = GlProgram(kDepthVertex, kDepthFragment, "shadow depth");
        modelUniform_ = depth_.Uniform("uModel");
        lightUniform_ = depth_.Uniform("uLightViewProjection");
    }
    return depth_.valid();
}

bool GlShadowMap::Init() {
    if (!Prepare()) return false;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Sampling returns the result of the depth comparison instead of the depth, and linear
    // filtering then blends neighbouring results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so colour drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) Log::Error("Renderer: the shadow map target is incomplete; drawing without shadows");
    return complete;
}

bool GlShadowMap::Begin(const glm::mat4& lightViewProjection) {
    if (failed_) return false;
    if (!framebuffer_ && !Init()) {
        failed_ = true;
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the depth mask, so writes must be on before the clear or old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both faces cast (thin or open meshes too); the offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(depth_.id());
    glUniformMatrix4fv(lightUniform_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    return true;
}

void GlShadowMap::Draw(const glm::mat4& model, unsigned vao, int indexCount, unsigned indexType) {
    glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, glm::value_ptr(model));
    glBindVertexArray(vao);
    glDrawElements(GL_TRIANGLES, indexCount, indexType, nullptr);
}

void GlShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
}

}  // namespace engine
