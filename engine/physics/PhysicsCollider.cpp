#include "engine/physics/PhysicsCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

// The world removes the Bullet objects before it destroys a collider.
PhysicsCollider::~PhysicsCollider() = default;

}  // namespace engine
