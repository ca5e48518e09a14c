/*
 * Draws a RenderFrame with OpenGL: depth from the light if shadows are on, then meshes, then
 * particles, into targets that Present shows in the window. Render drives the passes: SortItems
 * fills order_, which the shadow and item passes both walk, and Upload keeps one set of GPU
 * buffers per mesh id, refilled when the mesh's revision changes. Buffers of released meshes are
 * deleted at the start of the next Render. Present and ReadPixels do nothing until Render has set
 * hasFrame_. All of it needs a current GL context.
 */
#include "engine/render/GlRenderer.h"

#include <GL/glcorearb.h>

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/device/DeviceInfo.h"
#include "engine/graphics/Mesh.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

// The material's colour is applied in the vertex stage. The software driver keeps a copy of the fragment
// stage's whole state (some 40 KB) for every draw after which that stage's uniforms changed, until the
// frame is drawn; the colour changed on nearly every draw, what is left here changes rarely.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform mat4 uLightViewProjection;
uniform vec4 uColor;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vLightSpace;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vLightSpace = uLightViewProjection * world;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor * uColor;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// uMapping takes the codes BindTexture sends: 0 no texture, 1 the mesh's UVs, 2 a world
// projection. The light's clip space is mapped from -1..1 to 0..1 to look up the shadow map;
// points outside it count as fully lit, and 4 of 9 comparisons passing gives 0.44 of the light.
// The small depth offset keeps a surface from shadowing itself. In the fog, f is the share of the
// surface colour that stays: with start 10, end 50 and a distance of 30 it is (50 - 30) / 40 =
// 0.5. The 1e-4 avoids a division by zero when start equals end.
const char* kLitFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vLightSpace;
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
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
// The share of the light that reaches this point: 3x3 comparisons against the light's depth map.
float LightReaching() {
    vec3 p = vLightSpace.xyz / vLightSpace.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0015));
    return sum / 9.0;
}
void main() {
    vec4 albedo = vColor;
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
        float direct = max(dot(n, -uLightDir), 0.0);
        if (uShadows == 1 && direct > 0.0) direct *= LightReaching();
        rgb = albedo.rgb * (uAmbient + uLightColor * direct);
    }
    if (uFog == 1) {
        float f = clamp((uFogEnd - length(vWorld - uCameraPos)) / max(uFogEnd - uFogStart, 1e-4), 0.0, 1.0);
        rgb = mix(uFogColor, rgb, f);
    }
    fragColor = vec4(rgb, albedo.a);
}
)";

// Spreads each particle into a square that faces the camera, along the view's right and up
// vectors. Corners run from -1 to 1, hence the half: a size of 2 gives a square 2 units wide.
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

// Rounds the square into a soft disc: opaque up to half the radius, then fading to nothing at the
// rim. At 0.75 of the radius the edge factor is 0.5; the square's corners, at about 1.41, are
// discarded. The fog formula is the lit shader's, so particles fade with the surfaces around them.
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

// The shadow map's texture unit (the UI keeps unit 0).
constexpr int kShadowUnit = 1;
// Memory queries of drivers that tell it (values in kilobytes / megabytes).
constexpr GLenum kGpuMemoryInfoDedicatedNvx = 0x9047;
constexpr GLenum kTextureFreeMemoryAti = 0x87FC;
constexpr int kGlxRendererVideoMemoryMesa = 0x8187;

// Translates a material's blend factor to OpenGL's; a value outside the list counts as One.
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

// Takes uniform locations so that the lit and particle programs can share it. glUniform writes to
// the program in use, so the caller must have bound the one these locations belong to.
void SetFog(const RenderFrame& frame, int enabled, int color, int start, int end, int cameraPos) {
    glUniform1i(enabled, frame.fog.enabled ? 1 : 0);
    glUniform3fv(color, 1, glm::value_ptr(frame.fog.color));
    glUniform1f(start, frame.fog.start);
    glUniform1f(end, frame.fog.end);
    glUniform3fv(cameraPos, 1, glm::value_ptr(frame.view.position));
}

}  // namespace

// Returns null when set-up fails; the destructor then frees what Init had made. Release tracking
// starts last, once there is a renderer whose ReleaseDeadMeshes collects the ids.
std::unique_ptr<GlRenderer> GlRenderer::Create(bool intoWindow) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(intoWindow));
    if (!renderer->Init()) return nullptr;
    Mesh::SetReleaseTracking(true);
    return renderer;
}

bool GlRenderer::Init() {
    lit_ = GlProgram(kLitVertex, kLitFragment, "lit");
    particles_ = GlProgram(kParticleVertex, kParticleFragment, "particles");
    if (!lit_.valid() || !particles_.valid()) return false;
    // Every program is built now, while little else is held (see Present): the shadow pass's too.
    shadowMap_.Prepare();
    // The locations are matched by position, so a uniform added here must go in at the same place
    // as in the struct.
    litUniforms_ = {lit_.Uniform("uModel"),     lit_.Uniform("uViewProjection"), lit_.Uniform("uNormalMatrix"),
                    lit_.Uniform("uColor"),     lit_.Uniform("uLit"),            lit_.Uniform("uLightDir"),
                    lit_.Uniform("uLightColor"), lit_.Uniform("uAmbient"),       lit_.Uniform("uFog"),
                    lit_.Uniform("uFogColor"),  lit_.Uniform("uFogStart"),       lit_.Uniform("uFogEnd"),
                    lit_.Uniform("uCameraPos"), lit_.Uniform("uTexture"),      lit_.Uniform("uMapping"),
                    lit_.Uniform("uTextureScale"), lit_.Uniform("uShadows"),
                    lit_.Uniform("uShadowMap"),
                    lit_.Uniform("uLightViewProjection")};
    glUseProgram(lit_.id());
    // Set once, as the unit does not change. A sampler2D and a sampler2DShadow may not point at
    // the same unit when drawing, and both start at 0, so the shadow map needs its own unit even
    // while shadows are off.
    glUniform1i(litUniforms_.shadowMap, kShadowUnit);
    glUseProgram(0);
    particleUniforms_ = {particles_.Uniform("uViewProjection"), particles_.Uniform("uRight"),
                         particles_.Uniform("uUp"),             particles_.Uniform("uFog"),
                         particles_.Uniform("uFogColor"),       particles_.Uniform("uFogStart"),
                         particles_.Uniform("uFogEnd"),         particles_.Uniform("uCameraPos")};

    // The vertex array remembers this layout, so DrawParticles only binds it and refills the
    // buffer. The attribute numbers match the locations in kParticleVertex.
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
    ReportDevice();
    return true;
}

// Works out the video memory in megabytes and the GL version as one number (3.3 becomes 33) and
// hands both to DeviceInfo. Memory stays 0 when no query gives an answer.
void GlRenderer::ReportDevice() {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    int memory = 0;
    GLint extensions = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &extensions);
    for (GLint i = 0; i < extensions; ++i) {
        const char* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!name) continue;
        GLint kilobytes[4] = {0, 0, 0, 0};
        // The dedicated total replaces a free-memory figure found earlier, and the other branch
        // does not overwrite it, so the order in which the driver lists its extensions does not
        // matter.
        if (std::strcmp(name, "GL_NVX_gpu_memory_info") == 0) {
            glGetIntegerv(kGpuMemoryInfoDedicatedNvx, kilobytes);
            memory = kilobytes[0] / 1024;
        } else if (std::strcmp(name, "GL_ATI_meminfo") == 0 && memory == 0) {
            glGetIntegerv(kTextureFreeMemoryAti, kilobytes);  // free memory: the nearest this driver tells
            memory = kilobytes[0] / 1024;
        }
    }
    // Mesa drivers on X tell their video memory through GLX (the offscreen driver has no GLX).
    if (memory == 0 && Window::VideoDriver() == "x11") {
        using Query = int (*)(int attribute, unsigned* value);
        // The entry point is looked up at run time, so nothing links against GLX and a null result
        // just skips the query.
        if (auto query = reinterpret_cast<Query>(SDL_GL_GetProcAddress("glXQueryCurrentRendererIntegerMESA"))) {
            unsigned megabytes = 0;
            if (query(kGlxRendererVideoMemoryMesa, &megabytes)) memory = static_cast<int>(megabytes);
        }
    }
    glGetError();  // a driver that refuses a query leaves nothing behind
    DeviceInfo::SetGraphicsDevice(memory, major * 10 + minor);
}

// The context must still be current here: besides these buffers, the members' own destructors
// delete the programs and the frame targets afterwards.
GlRenderer::~GlRenderer() {
    Mesh::SetReleaseTracking(false);
    for (auto& [id, gpu] : meshes_) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ibo);
    }
    if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
    if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
}

// Makes the frame target current again, for drawing on top of the finished 3D image. Does nothing
// before a first Render has given the frame a size.
void GlRenderer::BindTarget() { targets_.BindFrame(); }

// Deletes the GPU buffers of the meshes whose ids were released since the last call. An id without
// an entry belongs to a mesh that was never uploaded and is skipped. released_ is a member so that
// its storage can be reused.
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

// Returns the mesh's GPU buffers, made or refilled if needed, or null for a mesh without indices.
// A matching revision returns at once without touching the mesh's data, which may have been let go
// after an earlier upload. Both passes call it, so a mesh first uploaded for its shadow is ready
// when DrawItems reaches it. After an upload the mesh's vertex array stays bound.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    if (mesh.indexCount() == 0) return nullptr;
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
        // The index buffer's binding is part of the vertex array, so this brings it back too. The
        // GL_ARRAY_BUFFER binding is not, and has to be set by hand.
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_STATIC_DRAW);
    // Indices that all fit in 16 bits go as such: half the driver's copy.
    const std::vector<uint32_t>& indices = mesh.indices();
    // One index of 65536 or more makes the whole buffer 32-bit, as a draw call takes a single
    // index type. A cube of 36 small indices takes 72 bytes and not 144.
    const bool narrow = std::all_of(indices.begin(), indices.end(), [](uint32_t i) { return i <= 0xFFFF; });
    const GLsizeiptr indexBytes = static_cast<GLsizeiptr>(indices.size() * (narrow ? sizeof(uint16_t) : sizeof(uint32_t)));
    // For 16-bit indices this only reserves the space: they are converted while being written into
    // the mapped buffer, without a second array on our side.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, narrow ? nullptr : indices.data(), GL_STATIC_DRAW);
    if (narrow) {
        auto* out = static_cast<uint16_t*>(
            glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        if (out) std::transform(indices.begin(), indices.end(), out, [](uint32_t i) { return static_cast<uint16_t>(i); });
        glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
    gpu.indexType = narrow ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
    gpu.indexCount = static_cast<int>(mesh.indexCount());
    gpu.revision = mesh.revision();
    // The buffers hold it now; a mesh that can make its data again lets its own copy go.
    mesh.ReleaseData();
    return &gpu;
}

// Draws one frame of the given size and leaves it in the frame target. The order matters: sorting
// comes before the shadow pass, which relies on it, and the shadow pass comes before BeginScene,
// which binds the scene target and its viewport for everything that follows.
void GlRenderer::Render(const RenderFrame& frame, glm::ivec2 size) {
    stats_ = {};
    ReleaseDeadMeshes();
    const QualitySettings::Level& quality = QualitySettings::current();
    SortItems(frame);
    // A zero vector cannot be normalised, so a light without a direction shines straight down.
    // DrawItems uses the same rule, which keeps shading and shadows in agreement.
    const glm::vec3 lightDir = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction)
                                                                         : glm::vec3(0.0f, -1.0f, 0.0f);
    const glm::mat4 lightViewProjection = GlShadowMap::LightViewProjection(frame.view, lightDir);
    const bool shadows = quality.shadows && frame.light.enabled && DrawShadows(frame, lightViewProjection);
    shadowsDrawn_ = shadows;

    targets_.BeginScene(size, quality.antiAliasing, quality.renderScale);
    const glm::vec4& clear = frame.view.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear obeys the depth mask, so writing must be on or the old depth values would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our world is left-handed (+X right, Y up, +Z forward), so front faces come out clockwise on screen.
    glFrontFace(GL_CW);

    const glm::ivec2 sceneSize = targets_.sceneSize();
    // BeginScene keeps both sides at 1 or more, so this never divides by zero. The scene's own
    // size is used, as rounding can make its shape differ slightly from the frame's.
    const float aspect = static_cast<float>(sceneSize.x) / static_cast<float>(sceneSize.y);
    const glm::mat4 viewProjection = frame.view.ProjectionMatrix(aspect) * frame.view.ViewMatrix();
    DrawItems(frame, viewProjection, shadows, lightViewProjection);
    DrawParticles(frame, viewProjection);
    targets_.EndScene();

    // Puts back a plain state for what is drawn over the frame; the passes above leave blending,
    // culling and depth writes as their last draw needed them.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    hasFrame_ = true;
    ++frames_;
}

// Fills order_ with the indices of the items to draw, leaving out those without a mesh or
// material, so the passes use both pointers unchecked. depth_ is indexed by item and not by place
// in order_; entries of skipped items are not set or read.
void GlRenderer::SortItems(const RenderFrame& frame) {
    const auto& items = frame.items;
    order_.clear();
    depth_.resize(items.size());
    const glm::vec3 eye = frame.view.position;
    const glm::vec3 forward = frame.view.forward();
    for (uint32_t i = 0; i < items.size(); ++i) {
        if (!items[i].mesh || !items[i].material) continue;
        // Distance along the view direction to the item's origin, not to its nearest point. With
        // origins 5 and 12 ahead in the same queue, opaque items draw 5 then 12, transparent ones
        // 12 then 5.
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
}

// Draws the opaque items into the light's depth map, with order_ already sorted for this frame.
// Returns false when the map cannot be started; Render then draws the frame without shadows. These
// draws are not counted in stats_.
bool GlRenderer::DrawShadows(const RenderFrame& frame, const glm::mat4& lightViewProjection) {
    if (!shadowMap_.Begin(lightViewProjection)) return false;
    // Opaque items cast; the sorted order puts them first.
    for (uint32_t index : order_) {
        const RenderFrame::Item& item = frame.items[index];
        if (item.material->IsTransparent()) break;
        GpuMesh* gpu = Upload(*item.mesh);
        if (gpu) shadowMap_.Draw(item.model, gpu->vao, gpu->indexCount, gpu->indexType);
    }
    shadowMap_.End();
    return true;
}

// Draws the sorted items with the lit program. What holds for the whole frame is set once up
// front; the loop sets what differs per item. Blending and depth writes are set for each item, so
// no material inherits them from the one before.
void GlRenderer::DrawItems(const RenderFrame& frame, const glm::mat4& viewProjection, bool shadows,
                           const glm::mat4& lightViewProjection) {
    const auto& items = frame.items;

    glUseProgram(lit_.id());
    glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const glm::vec3 lightDir = glm::length(frame.light.direction) > 0.0f ? glm::normalize(frame.light.direction)
                                                                         : glm::vec3(0.0f, -1.0f, 0.0f);
    // A light that is off becomes black, which leaves only the ambient part in the shader.
    const glm::vec3 lightColor = frame.light.enabled ? frame.light.color * frame.light.intensity : glm::vec3(0.0f);
    glUniform3fv(litUniforms_.lightDir, 1, glm::value_ptr(lightDir));
    glUniform3fv(litUniforms_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(litUniforms_.ambient, 1, glm::value_ptr(frame.light.ambient));
    SetFog(frame, litUniforms_.fog, litUniforms_.fogColor, litUniforms_.fogStart, litUniforms_.fogEnd,
           litUniforms_.cameraPos);
    glUniform1i(litUniforms_.texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(litUniforms_.shadows, shadows ? 1 : 0);
    glUniformMatrix4fv(litUniforms_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    if (shadows) {
        // Unit 0 is made active again afterwards, because BindTexture binds to whichever unit is
        // active.
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
        glActiveTexture(GL_TEXTURE0);
    }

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
        // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly.
        // With x doubled, the normal (1, 1, 0) becomes (0.5, 1, 0), still square to the edge (1,
        // -1, 0), which is now (2, -1, 0).
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
        glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(litUniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(litUniforms_.color, 1, glm::value_ptr(material.color()));
        glUniform1i(litUniforms_.lit, material.shading() == Material::Shading::Lit ? 1 : 0);
        // Overrides the flag SetFog set for the frame, as a material can opt out of fog.
        glUniform1i(litUniforms_.fog, frame.fog.enabled && material.fogged() ? 1 : 0);
        BindTexture(material);
        glBindVertexArray(gpu->vao);
        glDrawElements(GL_TRIANGLES, gpu->indexCount, gpu->indexType, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += gpu->indexCount / 3;
    }
}

// Sends the mapping code and, for a textured material, its scale and texture. With mesh UVs the
// shader multiplies by the scale, so zero and negative values go through as they are. The
// projection divides by it, so there its size is taken without the sign and kept at 1e-4 or more:
// a scale of 2 repeats the image every 2 world units. Without a texture the last one stays bound,
// unread.
void GlRenderer::BindTexture(const Material& material) {
    const Sprite* texture = material.texture();
    const int mapping = !texture ? 0 : material.mapping() == Material::Mapping::MeshUv ? 1 : 2;
    glUniform1i(litUniforms_.mapping, mapping);
    if (mapping == 0) return;
    const glm::vec2 scale = glm::max(glm::abs(material.textureScale()), glm::vec2(1e-4f));
    glUniform2fv(litUniforms_.textureScale, 1, glm::value_ptr(mapping == 1 ? material.textureScale() : scale));
    glBindTexture(GL_TEXTURE_2D, textures_.Get(texture));
}

// Draws the particle systems after all items, testing against their depth but not writing any:
// solid surfaces hide particles, while particles do not cut holes into each other. Systems draw in
// list order and particles in array order, without sorting.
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
        // Each particle becomes six full vertices that differ only in the corner, so 100 particles
        // make 600.
        for (int i = 0; i < system->particleCount(); ++i)
            for (const glm::vec2& corner : kCorners)
                particleVertices_.push_back({ps[i].position, corner, ps[i].color, ps[i].size});
        const size_t bytes = particleVertices_.size() * sizeof(ParticleVertex);
        if (bytes > particleCapacity_) {
            // Grows to at least double, so a slowly growing system does not reallocate every
            // frame: from 24000 bytes, a need of 30000 gives 48000. It does not shrink again.
            particleCapacity_ = std::max(bytes, particleCapacity_ * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleCapacity_), nullptr, GL_STREAM_DRAW);
        }
        // Every system writes from the start of the same buffer. That works because GL runs
        // commands in order: a draw already issued uses the data from before this write.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particleVertices_.data());
        glBlendFunc(GL_SRC_ALPHA, system->settings().additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVertices_.size()));
        ++stats_.drawCalls;
        stats_.particles += system->particleCount();
    }
}

// Copies the frame to the window's framebuffer, stretched smoothly if the window's size differs
// from the frame's, and leaves framebuffer 0 bound. Swapping is left to the caller. With a target
// of our own the frame stays valid and can be presented or read again; drawn into the window, it
// counts as gone after this call, so ReadPixels has to come before.
void GlRenderer::Present(glm::ivec2 windowSize) {
    if (!hasFrame_) return;
    const glm::ivec2 frameSize = targets_.frameSize();
    if (!targets_.intoWindow()) {  // drawn into the window, the frame is there already
        glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.frameFramebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, frameSize.x, frameSize.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                          frameSize == windowSize ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The window keeps nothing to read back once it swaps.
    if (targets_.intoWindow()) hasFrame_ = false;
    // The shader compiler's tables of built-in functions (some 5 MB in the software driver) go after every
    // compile (GlProgram) and once a frame is drawn, for the programs overlays build when they first draw
    // (the UI's); a compile builds them again. A call with nothing held does nothing.
    glReleaseShaderCompiler();
}

// Copies the frame into out as RGBA bytes, top row first. Returns false and leaves out alone when
// there is no frame. The call waits for the GPU to finish drawing.
bool GlRenderer::ReadPixels(Image& out) {
    if (!hasFrame_) return false;
    const glm::ivec2 frameSize = targets_.frameSize();
    out = Image(frameSize.x, frameSize.y);
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.frameFramebuffer());
    // Rows are packed without padding: at a width of 3 a row is 12 bytes, which an alignment of 8
    // would stretch to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameSize.x, frameSize.y, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    // OpenGL returns the bottom row first.
    out.FlipRows();
    return true;
}

}  // namespace engine
