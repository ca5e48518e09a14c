/*
 * Tallies the draw calls, triangles and particles of a frame without drawing; the stats start
 * afresh with each Render while the frame count runs on.
 */
#include "engine/render/NullRenderer.h"

#include "engine/graphics/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void NullRenderer::Render(const RenderFrame& frame, glm::ivec2) {
    stats_ = {};
    for (const RenderFrame::Item& item : frame.items) {
        // Incomplete or empty items count as no draw call.
        if (!item.mesh || !item.material || item.mesh->indexCount() == 0) continue;
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(item.mesh->triangleCount());
    }
    for (const ParticleSystem* system : frame.particles)
        if (system) stats_.particles += system->particleCount();
    ++frames_;
}

}  // namespace engine
