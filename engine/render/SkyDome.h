#pragma once

#include <memory>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// The sky: a dome round the drawing camera, shaded from `horizonColor` up to `zenithColor` (and towards
// `groundColor` below the horizon), with a sun disc and its glow where the main light comes from. Drawn
// first, unlit, without fog and behind everything else.
class SkyDome : public Renderer {
public:
    static void Reflect(TypeBuilder<SkyDome>& type);

    glm::vec3 zenithColor{0.25f, 0.45f, 0.8f};
    glm::vec3 horizonColor{0.7f, 0.82f, 0.95f};
    glm::vec3 groundColor{0.55f, 0.6f, 0.65f};
    glm::vec3 sunColor{1.0f, 0.95f, 0.8f};
    float sunSize = 3.0f;  // the disc's radius, degrees

    void Awake() override;
    void Collect(RenderFrame& frame) override;

    // The sky's colour towards a direction (unit vector, Y up), without the sun.
    glm::vec3 ColorTowards(glm::vec3 direction) const;
    // Rebuilds the dome's mesh for the sun towards `sunDirection` (a unit vector; zero for no sun).
    void Build(glm::vec3 sunDirection);
    const Mesh& mesh() const { return mesh_; }

    static constexpr int kSegments = 48;
    static constexpr int kRings = 24;

private:
    Mesh mesh_;
    glm::vec3 builtSun_{0.0f};
    bool built_ = false;
};

}  // namespace engine
