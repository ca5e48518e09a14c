/*
 * Times GlRenderer::Render on a hidden window, waiting for the GPU after each frame. The scene is
 * built once and does not change between timed frames. Without a window or a renderer the
 * benchmark is skipped with an error.
 */
#include <benchmark/benchmark.h>

#include <GL/glcorearb.h>

#include <memory>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GlRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/Window.h"

// One offscreen frame of a small track scene: ground, a road ribbon, 40 props of every primitive, fog and
// two particle systems, at a portrait 540 x 1170.
static void BM_RenderFrameOffscreen(benchmark::State& state) {
    engine::Window::Options options;
    options.width = 540;
    options.height = 1170;
    options.hidden = true;
    auto window = engine::Window::Open(options);
    auto renderer = window ? engine::GlRenderer::Create() : nullptr;
    if (!renderer) {
        state.SkipWithError("no GL context");
        return;
    }
    // The frame's items hold pointers into this vector and into `materials`, so both must be
    // complete before the first item is added: growth could move the elements. Indices 0 to 3 are
    // the props' shapes, 4 the ground and 5 the road.
    std::vector<engine::Mesh> meshes;
    meshes.push_back(engine::Primitives::Box());
    meshes.push_back(engine::Primitives::Sphere());
    meshes.push_back(engine::Primitives::Cylinder());
    meshes.push_back(engine::Primitives::Capsule());
    meshes.push_back(engine::Primitives::Plane(200.0f, 200.0f, 4, 4));
    std::vector<glm::vec3> points;
    for (int i = 0; i < 200; ++i) points.push_back({std::sin(i * 0.1f) * 20.0f, 0.02f, i * 1.0f - 20.0f});
    const float width[] = {8.0f};
    meshes.push_back(engine::Primitives::Ribbon(points, width));
    std::vector<engine::Material> materials;
    for (int i = 0; i < 6; ++i) materials.emplace_back(glm::vec4(0.2f + 0.13f * i, 0.8f - 0.1f * i, 0.5f, 1.0f));
    // Index 6, the one material with an alpha below 1; the props with i % 7 == 6 get it, five of
    // the 40.
    materials.emplace_back(glm::vec4(1.0f, 1.0f, 1.0f, 0.4f));

    engine::RenderFrame frame;
    frame.view.position = {0.0f, 6.0f, -12.0f};
    frame.view.rotation = glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    frame.fog.enabled = true;
    frame.items.push_back({&meshes[4], &materials[0], glm::mat4(1.0f)});
    frame.items.push_back({&meshes[5], &materials[1], glm::mat4(1.0f)});
    for (int i = 0; i < 40; ++i) {
        // Eight columns 3 apart and five rows 6 apart: i = 39 lands at x = 11, z = 24.
        const glm::vec3 at((i % 8) * 3.0f - 10.0f, 0.5f, (i / 8) * 6.0f);
        frame.items.push_back({&meshes[i % 4], &materials[i % 7], glm::translate(glm::mat4(1.0f), at)});
    }
    engine::ParticleSystem boost(engine::ParticleSettings::Boost()), explosion(engine::ParticleSettings::Explosion());
    boost.SetEmitter({0, 1, 0});
    explosion.SetEmitter({3, 1, 8});
    boost.Play();
    explosion.Play();
    // Advances both systems by 0.4 s before the timing; they are not updated again, so each timed
    // frame draws them in the same state.
    for (int i = 0; i < 20; ++i) {
        boost.Update(0.02f);
        explosion.Update(0.02f);
    }
    frame.particles = {&boost, &explosion};

    const glm::ivec2 size = window->drawableSize();
    renderer->Render(frame, size);  // uploads once, outside the timing
    glFinish();
    for (auto _ : state) {
        renderer->Render(frame, size);
        // Render may return while the GPU is still working; without this wait the time would miss
        // some of the drawing.
        glFinish();
    }
    state.counters["drawCalls"] = renderer->stats().drawCalls;
    state.counters["triangles"] = renderer->stats().triangles;
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);
