#pragma once

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine {

// The contact of a capsule with a box (a kart against a wall block, an obstacle, or a checkpoint it drives
// through), found directly instead of by Bullet's general convex query. Apart, or overlapping by less than
// their margins, it is the closest points of the capsule's core segment and the box's core; with the core
// segment inside the box's core, it is the smallest push that parts them, over the directions that can be
// that push: the box's faces and the box's edges crossed with the capsule's axis. Both are the contact the
// general query finds by iteration, reported as it reports it: the normal towards the first body, the point
// on the second, the signed gap.
class CapsuleBoxAlgorithm : public btCollisionAlgorithm {
public:
    // Registered with a dispatcher for capsules against boxes, and once more with `m_swapped` set for boxes
    // against capsules.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

    CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, bool capsuleSecond);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool capsuleSecond_ = false;
};

}  // namespace engine
