/*
 * Answers position queries on the scene's navigation mesh, bringing the mesh up to date first if
 * it is marked dirty.
 */
#include "engine/nav/Navigation.h"

#include "engine/nav/NavigationSystem.h"

namespace engine {

bool Navigation::SamplePosition(Vec3 source, NavMeshHit& hit, float maxDistance, int areaMask) {
    NavigationSystem& nav = NavigationSystem::Get();
    nav.EnsureBuilt();
    return nav.mesh().SamplePosition(source, hit, maxDistance, areaMask);
}

}  // namespace engine
