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

    // A triangle in the world with what the query reads of it alone: one triangle met by many capsules,
    // or by one capsule over many steps, is worked out once.
    struct Triangle {
        Triangle() = default;
        Triangle(const btVector3& a, const btVector3& b, const btVector3& c);
        btVector3 corners[3];
        btVector3 edges[3];     // b - a, c - b, a - c
        btVector3 normal;       // (b - a) x (c - a), not unit
        btVector3 outwards[3];  // edge x normal: upright on the triangle at each edge, pointing out
        btScalar normal2 = 0, outwards2[3] = {0, 0, 0};  // their squared lengths
    };
    // What the query makes of a capsule and a triangle: no contact, a contact (as the general query
    // reports it: the normal from the triangle towards the capsule, the point on the triangle's surface,
    // the gap between the surfaces, negative where they overlap), or a case for the general query (the
    // capsule's core segment meets the triangle, or the triangle has no area).
    enum class Meeting { Apart, Contact, General };
    struct Contact {
        btVector3 normal, point;
        btScalar depth = 0;
    };
    // The core segment p0-p1 with its margin, the triangle with its margin, and the distance within which
    // a gap counts as a contact.
    static Meeting Meet(const btVector3& p0, const btVector3& p1, btScalar capsuleMargin, const Triangle& triangle,
                        btScalar triangleMargin, btScalar threshold, Contact& contact);
    // The core segment of a capsule placed by `pose`.
    static void CoreSegment(const btCollisionObjectWrapper* capsule, btVector3& p0, btVector3& p1);
    // Bullet's general query for the capsule and the triangle, into `result`.
    static void General(const btCollisionObjectWrapper* capsule, const btCollisionObjectWrapper* triangle,
                        const btDispatcherInfo& info, btManifoldResult* result, btPersistentManifold* manifold,
                        btDispatcher* dispatcher, btConvexPenetrationDepthSolver* penetration);
    // Farther than this between the cores there is no contact: the margins, the threshold and room for rounding.
    static btScalar Reach(btScalar capsuleMargin, btScalar triangleMargin, btScalar threshold);

private:
    btPersistentManifold* manifold_ = nullptr;
    btConvexPenetrationDepthSolver* penetration_ = nullptr;
    bool ownManifold_ = false;
};

}  // namespace engine
