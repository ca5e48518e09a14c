#pragma once

#include "engine/core/Maths.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Queries of the scene's navigation mesh.
class Navigation {
public:
    // The walkable point nearest to `source` within `maxDistance`, on an area in `areaMask`; `hit.hit` says
    // whether one was found (its position is infinite otherwise).
    static bool SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask);
};

}  // namespace engine
