#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

namespace engine {

// The contact of a capsule with one triangle of a mesh (a kart on the road), found directly: the closest
// points of the capsule's core segment and the triangle, then the capsule's radius taken off. That is the
// same contact Bullet's general convex query finds by iteration, at a small part of its cost. A core
// segment that passes through the triangle (the capsule sunk deeper than its radius) is left to the
// general query, which measures the penetration.
class CapsuleTriangleAlgorithm : public btCollisionAlgorithm {
public:
    // Registered with a dispatcher for capsules (first) against triangles (second).
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* capsule,
                                                       const btCollisionObjectWrapper* triangle) override;
        btGjkEpaPenetrationDepthSolver penetration;
    };

    CapsuleTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* capsule,
                             const btCollisionObjectWrapper* triangle, btConvexPenetrationDepthSolver* penetration);
    ~CapsuleTriangleAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* triangle,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // The contact of the capsule with the triangle, added to `result` (whose manifold is `manifold`);
    // `dispatcher` and `penetration` serve the general query where the core segment meets the triangle.
    static void Collide(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* triangle,
                        const btDispatcherInfo& info, btManifoldResult* result, btPersistentManifold* manifold,
                        btDispatcher* dispatcher, btConvexPenetrationDepthSolver* penetration);

private:
    btPersistentManifold* manifold_ = nullptr;
    btConvexPenetrationDepthSolver* penetration_ = nullptr;
    bool ownManifold_ = false;
};

}  // namespace engine
