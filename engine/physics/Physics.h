#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Maths.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The engine-wide physics settings and queries, over the scene's physics world.
class Physics {
public:
    // The project's normal world gravity, in force at start-up.
    static constexpr Vec3 kDefaultGravity{0.0f, -75.0f, 0.0f};

    // Shared by every body, including those created later; changing it changes nothing else.
    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);

    // The first collider along the ray within `maxDistance` on a layer of `layerMask`; triggers are passed
    // through unless `hitTriggers`.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = false);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                        uint32_t layerMask = LayerMask::kEverything, bool hitTriggers = false);
};

}  // namespace engine
