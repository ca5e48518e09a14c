#include "engine/render/GlRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform int uMapping;
uniform vec2 uTextureScale;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    vec4 albedo = uColor * vColor;
    if (uMapping == 1) {
        albedo *= texture(uTexture, vUv * uTextureScale);
    } else if (uMapping == 2) {
        // Projected along the surface's main axis: floors from above, walls from the side.
        vec3 a = abs(vNormal);
        vec2 p = (a.y >= a.x && a.y >= a.z) ? vWorld.xz : (a.x >= a.z ? vWorld.zy : vWorld.xy);
        albedo *= texture(uTexture, p / uTextureScale);
    }
    vec3 rgb = albedo.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        rgb = albedo.rgb * (uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0));
    }
    if (uFog == 1) {
        float f = clamp((uFogEnd - length(vWorld - uCameraPos)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vec3 world = aCentre + (uRight * aCorner.x + uUp * aCorner.y) * (aSize * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorld;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogStart;
uniform float uFogEnd;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (edge <= 0.0) discard;
    vec3 rgb = vColor.rgb;
    if (uFog == 1) {
        float f = clamp((uFogEnd - length(vWorld - uCameraPos)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, vColor.a * edge);
}
)";

GLenum BlendFactor(int factor) {
    switch (factor) {
        case Material::Zero: return GL_ZERO;
        case Material::One: return GL_ONE;
        case Material::DstColor: return GL_DST_COLOR;
        case Material::SrcColor: return GL_SRC_COLOR;
        case Material::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case Material::SrcAlpha: return GL_SRC_ALPHA;
        case Material::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case Material::DstAlpha: return GL_DST_ALPHA;
        case Material::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case Material::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case Material::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
        default: return GL_ONE;
    }
}

void SetFog(const RenderFrame& frame, int enabled, int color, int start, int end, int cameraPos) {
    glUniform1i(enabled, frame.fog.enabled ? 1 : 0);
    glUniform3fv(color, 1, glm::value_ptr(frame.fog.color));
    glUniform1f(start, frame.fog.start);
    glUniform1f(end, frame.fog.end);
    glUniform3fv(cameraPos, 1, glm::value_ptr(frame.view.position));
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init()) return nullptr;
    Mesh::SetReleaseTracking(true);
    return renderer;
}

bool GlRenderer::Init() {
    lit_ = GlProgram(kLitVertex, kLitFragment, "lit");
    particles_ = GlProgram(kParticleVertex, kParticleFragment, "particles");
    if (!lit_.valid() || !particles_.valid()) return false;
    litUniforms_ = {lit_.Uniform("uModel"),     lit_.Uniform("uViewProjection"), lit_.Uniform("uNormalMatrix"),
                    lit_.Uniform("uColor"),     lit_.Uniform("uLit"),            lit_.Uniform("uLightDir"),
                    lit_.Uniform("uLightColor"), lit_.Uniform("uAmbient"),       lit_.Uniform("uFog"),
                    lit_.Uniform("uFogColor"),  lit_.Uniform("uFogStart"),       lit_.Uniform("uFogEnd"),
                    lit_.Uniform("uCameraPos"), lit_.Uniform("uTexture"),      lit_.Uniform("uMapping"),
                    lit_.Uniform("uTextureScale")};
    particleUniforms_ = {particles_.Uniform("uViewProjection"), particles_.Uniform("uRight"),
                         particles_.Uniform("uUp"),             particles_.Uniform("uFog"),
                         particles_.Uniform("uFogColor"),       particles_.Uniform("uFogStart"),
                         particles_.Uniform("uFogEnd"),         particles_.Uniform("uCameraPos")};

    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, centre)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, size)));
    glBindVertexArray(0);

    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        Log::Error("Renderer: OpenGL error " + std::to_string(error) + " at set-up");
        return false;
    }
    return true;
}

GlRenderer::~GlRenderer() {
    Mesh::SetReleaseTracking(false);
    for (auto& [id, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
}

void GlRenderer::EnsureTarget(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    if (framebuffer_ && size == targetSize_) return;
    if (!framebuffer_) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colorBuffer_);
        glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the frame target is incomplete");
    targetSize_ = size;
}

void GlRenderer::BindTarget() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, targetSize_.x, targetSize_.y);
}

void GlRenderer::ReleaseDeadMeshes() {
    released_.clear();
    Mesh::TakeReleasedIds(released_);
    for (uint64_t id : released_) {
        const auto it = meshes_.find(id);
        if (it == meshes_.end()) continue;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
}

GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    if (mesh.indices().empty()) return nullptr;
    auto [it, created] = meshes_.try_emplace(mesh.id());
    GpuMesh& gpu = it->second;
    if (!created && gpu.revision == mesh.revision()) return &gpu;
    if (created) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(mesh.indices().size());
    gpu.revision = mesh.revision();
    return &gpu;
}

void GlRenderer::Render(const RenderFrame& frame, glm::ivec2 size) {
    stats_ = {};
    ReleaseDeadMeshes();
    EnsureTarget(size);
    BindTarget();
    const glm::vec4& clear = frame.view.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+X right, Y up, +Z forward), so front faces come out clockwise on screen.
    glFrontFace(GL_CW);

    const float aspect = static_cast<float>(targetSize_.x) / static_cast<float>(targetSize_.y);
    const glm::mat4 viewProjection = frame.view.ProjectionMatrix(aspect) * frame.view.ViewMatrix();
    DrawItems(frame, viewProjection);
    DrawParticles(frame, viewProjection);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    hasFrame_ = true;
    ++frames_;
}

void GlRenderer::DrawItems(const RenderFrame& frame, const glm::mat4& viewProjection) {
    const auto& items = frame.items;
    order_.clear();
    depth_.resize(items.size());
    const glm::vec3 eye = frame.view.position;
    const glm::vec3 forward = frame.view.forward();
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].mesh || !items[i].material) continue;
        depth_[i] = glm::dot(glm::vec3(items[i].model[3]) - eye, forward);
        order_.push_back(i);
    }
    // Opaque by queue and then front to back (cheaper overdraw); blended by queue and then back to front.
    // Ties keep the list's order (by index), so frames repeat exactly; std::sort needs no buffer.
    std::sort(order_.begin(), order_.end(), [&](uint32_t a, uint32_t b) {
        const Material& ma = *items[a].material;
        const Material& mb = *items[b].material;
        const bool ta = ma.IsTransparent(), tb = mb.IsTransparent();
        if (ta != tb) return !ta;
        if (ma.renderQueue() != mb.renderQueue()) return ma.renderQueue() < mb.renderQueue();
        if (depth_[a] != depth_[b]) return ta ? depth_[a] > depth_[b] : depth_[a] < depth_[b];
        return a < b;
    });

    glUseProgram(lit_.id());
    glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 lightDir = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction)
                                                                         : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::vec3 lightColor = frame.light.enabled ? frame.light.color * frame.light.intensity : glm::vec3(0.0f);
    glUniform3fv(litUniforms_.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(litUniforms_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(litUniforms_.ambient, 1, glm::value_ptr(frame.light.ambient));
    SetFog(frame, litUniforms_.fog, litUniforms_.fogColor, litUniforms_.fogStart, litUniforms_.fogEnd,
           litUniforms_.cameraPos);
    glUniform1i(litUniforms_.texture, 0);
    glActiveTexture(GL_TEXTURE0);

    for (uint32_t index : order_) {
        const RenderFrame::Item& item = items[index];
        GpuMesh* gpu = Upload(*item.mesh);
        if (!gpu) continue;
        const Material& material = *item.material;
        if (material.IsTransparent()) {
            glEnable(GL_BLEND);
            glBlendFunc(BlendFactor(material.srcBlend()), BlendFactor(material.dstBlend()));
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(material.zWrite() ? GL_TRUE : GL_FALSE);
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(litUniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(litUniforms_.color, 1, glm::value_ptr(material.color()));
        glUniform1i(litUniforms_.lit, material.shading() == Material::Shading::Lit ? 1 : 0);
        glUniform1i(litUniforms_.fog, frame.fog.enabled && material.fogged() ? 1 : 0);
        BindTexture(material);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += gpu->indexCount / 3;
    }
}

void GlRenderer::BindTexture(const Material& material) {
    const Sprite* texture = material.texture();
    const int mapping = !texture ? 0 : material.mapping() == Material::Mapping::MeshUv ? 1 : 2;
    glUniform1i(litUniforms_.mapping, mapping);
    if (mapping == 0) return;
    const glm::vec2 scale = glm::max(glm::abs(material.textureScale()), glm::vec2(1e-4f));
    glUniform2fv(litUniforms_.textureScale, 1, glm::value_ptr(mapping == 1 ? material.textureScale() : scale));
    glBindTexture(GL_TEXTURE_2D, textures_.Get(texture));
}

void GlRenderer::DrawParticles(const RenderFrame& frame, const glm::mat4& viewProjection) {
    if (frame.particles.empty()) return;
    glUseProgram(particles_.id());
    glUniformMatrix4fv(particleUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 right = frame.view.right();
    const glm::vec3 up = frame.view.up();
    glUniform3fv(particleUniforms_.right, 1, glm::value_ptr(right));
    glUniform3fv(particleUniforms_.up, 1, glm::value_ptr(up));
    SetFog(frame, particleUniforms_.fog, particleUniforms_.fogColor, particleUniforms_.fogStart,
           particleUniforms_.fogEnd, particleUniforms_.cameraPos);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    // Two triangles per particle, clockwise on screen like every other front face.
    static const glm::vec2 kCorners[6] = {{-1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, 1}, {1, -1}};
    for (const ParticleSystem* system : frame.particles) {
        if (!system || system->particleCount() == 0) continue;
        particleVertices_.clear();
        const ParticleSystem::Particle* ps = system->particles();
        for (int i = 0; i < system->particleCount(); ++i)
            for (const glm::vec2& corner : kCorners)
                particleVertices_.push_back({ps[i].position, corner, ps[i].color, ps[i].size});
        const size_t bytes = particleVertices_.size() * sizeof(ParticleVertex);
        if (bytes > particleCapacity_) {
            particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices_.data());
        glBlendFunc(GL_SRC_ALPHA, system->settings().additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
        ++stats_.drawCalls;
        stats_.particles += system->particleCount();
    }
}

void GlRenderer::Present(glm::ivec2 windowSize) {
    if (!hasFrame_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, targetSize_.x, targetSize_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      targetSize_ == windowSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool GlRenderer::ReadPixels(Image& out) {
    if (!hasFrame_) return false;
    out = Image(targetSize_.x, targetSize_.y);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, targetSize_.x, targetSize_.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    out.FlipRows();
    return true;
}

}  // namespace engine
