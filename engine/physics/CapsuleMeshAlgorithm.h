#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btAlignedObjectArray.h>
#include <LinearMath/btTransform.h>

#include "engine/physics/CapsuleTriangleAlgorithm.h"

namespace engine {

// A capsule against a triangle mesh (a kart on the road): the mesh's tree hands over the triangles whose
// bounds meet the capsule's, and each is met by the capsule's own triangle query (CapsuleTriangleAlgorithm)
// in place, into the pair's one manifold. The triangles, their order, the contacts and the manifold are
// those of Bullet's general convex-against-mesh algorithm; what goes is its setting up of a general
// algorithm for every triangle.
class CapsuleMeshAlgorithm : public btCollisionAlgorithm {
public:
    // Registered with a dispatcher for capsules against meshes, and once more with `m_swapped` set for
    // meshes against capsules.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btGjkEpaPenetrationDepthSolver penetration;
    };

    CapsuleMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                         const btCollisionObjectWrapper* body1, bool meshFirst, btConvexPenetrationDepthSolver* penetration);
    ~CapsuleMeshAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // A triangle of the mesh as its tree reports it (corners in the mesh's frame, part and index), with
    // the bounds of its corners and, once the capsule first comes near it, its place in the world.
    struct NearTriangle {
        btVector3 corners[3];
        btVector3 lo, hi;
        int part = 0;
        int index = 0;
        bool placed = false;
        CapsuleTriangleAlgorithm::Triangle world;
    };

private:
    // The triangles whose tree nodes meet the box `nearLo_`–`nearHi_` (the capsule's bounds, grown), in
    // the tree's order: while the capsule's bounds stay inside that box, these are searched instead of the
    // tree, and the triangles that meet the bounds come out the same and in the same order.
    btAlignedObjectArray<NearTriangle> near_;
    btVector3 nearLo_, nearHi_;
    btTransform nearPose_;  // the mesh's pose in the world the triangles were placed for
    bool nearValid_ = false;
    btPersistentManifold* manifold_ = nullptr;
    btConvexPenetrationDepthSolver* penetration_ = nullptr;
    bool meshFirst_ = false;
};

}  // namespace engine
