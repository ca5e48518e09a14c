/*
 * A static front that keeps no state: every call ends at the one PhysicsSystem.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsSystem.h"

namespace engine {

Vec3 Physics::gravity() { return PhysicsSystem::Get().gravity(); }

void Physics::SetGravity(Vec3 gravity) { PhysicsSystem::Get().SetGravity(gravity); }

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      bool hitTriggers) {
    return PhysicsSystem::Get().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, hit);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, bool hitTriggers) {
    RaycastHit hit;
    // Passing hit as the third argument picks the overload above, not this one again; the details
    // are then dropped and just the yes or no returned.
    return Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

}  // namespace engine
