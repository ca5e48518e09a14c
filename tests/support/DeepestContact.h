#pragma once

#include <btBulletCollisionCommon.h>

namespace testsupport {

// The deepest contact that the last collision query of `dispatcher` left between `body` and anything else:
// its distance (negative when they overlap), the normal towards `body` and the point on the other object.
struct DeepestContact {
    btScalar depth = 0;
    btVector3 normal{0, 0, 0};
    btVector3 onOther{0, 0, 0};
};

// False when there is none. Every manifold is cleared once read, so that each query stands on its own.
inline bool TakeDeepestContact(btCollisionDispatcher& dispatcher, const btCollisionObject& body, DeepestContact& out) {
    bool found = false;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btManifoldPoint& p = manifold->getContactPoint(k);
            if (found && p.getDistance() >= out.depth) continue;
            found = true;
            out.depth = p.getDistance();
            // Whichever body the manifold names first.
            const bool bodyFirst = manifold->getBody0() == &body;
            out.normal = bodyFirst ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
            out.onOther = bodyFirst ? p.m_positionWorldOnB : p.m_positionWorldOnA;
        }
        manifold->clearManifold();
    }
    return found;
}

}  // namespace testsupport
