#include "engine/physics/CapsuleMeshAlgorithm.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/CapsuleTriangleAlgorithm.h"

namespace engine {

namespace {

// Keeps every triangle the tree reports that can meet the box.
class GatherTriangles : public btTriangleCallback {
public:
    GatherTriangles(btAlignedObjectArray<CapsuleMeshAlgorithm::NearTriangle>& into, const btVector3& lo, const btVector3& hi)
        : into_(into), lo_(lo), hi_(hi) {}
    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, lo_, hi_)) return;
        CapsuleMeshAlgorithm::NearTriangle& t = into_.expandNonInitializing();
        t.corners[0] = corners[0];
        t.corners[1] = corners[1];
        t.corners[2] = corners[2];
        for (int axis = 0; axis < 3; ++axis) {
            t.lo[axis] = btMin(btMin(corners[0][axis], corners[1][axis]), corners[2][axis]);
            t.hi[axis] = btMax(btMax(corners[0][axis], corners[1][axis]), corners[2][axis]);
        }
        t.part = part;
        t.index = index;
        t.placed = false;
    }

private:
    btAlignedObjectArray<CapsuleMeshAlgorithm::NearTriangle>& into_;
    const btVector3& lo_;
    const btVector3& hi_;
};

// How far the box the near triangles are gathered for reaches beyond the capsule's bounds. The roads'
// triangles are long (no more than a handful meet such a box on any map), so a wide box costs little to
// keep and is gathered again seldom: a kart at speed drives a few seconds in it.
constexpr btScalar kNearReach = 20.0f;

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

// Whether two boxes meet (touching counts), as the tree's triangle test holds a triangle's corners against a box.
bool Overlap(const btVector3& lo, const btVector3& hi, const btVector3& otherLo, const btVector3& otherHi) {
    return !(lo.x() > otherHi.x() || hi.x() < otherLo.x() || lo.y() > otherHi.y() || hi.y() < otherLo.y() || lo.z() > otherHi.z() ||
             hi.z() < otherLo.z());
}

// Whether three components are x, y, z (the fourth, padding, is not read).
bool Is(const btVector3& v, btScalar x, btScalar y, btScalar z) { return v.x() == x && v.y() == y && v.z() == z; }

bool IsIdentity(const btTransform& pose) {
    const btMatrix3x3& b = pose.getBasis();
    return Is(b[0], 1, 0, 0) && Is(b[1], 0, 1, 0) && Is(b[2], 0, 0, 1) && Is(pose.getOrigin(), 0, 0, 0);
}

}  // namespace

btCollisionAlgorithm* CapsuleMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
    // The dispatcher's pool holds blocks the size of its largest built-in algorithm, the compound
    // against compound one.
    static_assert(sizeof(CapsuleMeshAlgorithm) <= sizeof(btCompoundCompoundCollisionAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleMeshAlgorithm));
    return new (memory) CapsuleMeshAlgorithm(ci, body0, body1, m_swapped, &penetration);
}

CapsuleMeshAlgorithm::CapsuleMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                                           const btCollisionObjectWrapper* body1, bool meshFirst,
                                           btConvexPenetrationDepthSolver* penetration)
    : btCollisionAlgorithm(ci), penetration_(penetration), meshFirst_(meshFirst) {
    // The manifold names the capsule first whatever the pair's order, from the start, as the general
    // algorithm's does.
    const btCollisionObjectWrapper* capsule = meshFirst ? body1 : body0;
    const btCollisionObjectWrapper* mesh = meshFirst ? body0 : body1;
    manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), mesh->getCollisionObject());
    m_dispatcher->clearManifold(manifold_);
    // Room for the near triangles of any road at once (no more than a handful meet the box).
    near_.reserve(16);
}

CapsuleMeshAlgorithm::~CapsuleMeshAlgorithm() {
    m_dispatcher->clearManifold(manifold_);
    m_dispatcher->releaseManifold(manifold_);
}

void CapsuleMeshAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) { manifolds.push_back(manifold_); }

void CapsuleMeshAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                            const btDispatcherInfo& info, btManifoldResult* result) {
    const btCollisionObjectWrapper* capsule = meshFirst_ ? body1 : body0;
    const btCollisionObjectWrapper* mesh = meshFirst_ ? body0 : body1;
    const auto* shape = static_cast<const btConcaveShape*>(mesh->getCollisionShape());
    const btScalar margin = shape->getMargin();
    result->setPersistentManifold(manifold_);
    // The capsule's bounds in the mesh's frame, grown by the triangles' margin. A mesh in the world's own
    // frame (a road) takes the capsule's pose as it is: through the mesh's inverse pose it would differ at
    // most in the sign of a zero, which the bounds do not see.
    const btTransform& meshPose = mesh->getWorldTransform();
    btVector3 lo, hi;
    if (IsIdentity(meshPose)) {
        capsule->getCollisionShape()->getAabb(capsule->getWorldTransform(), lo, hi);
    } else {
        const btTransform inMesh = meshPose.inverse() * capsule->getWorldTransform();
        capsule->getCollisionShape()->getAabb(inMesh, lo, hi);
    }
    const btScalar grow = margin + result->m_closestPointDistanceThreshold;
    lo -= btVector3(grow, grow, grow);
    hi += btVector3(grow, grow, grow);
    manifold_->setBodies(capsule->getCollisionObject(), mesh->getCollisionObject());
    // The tree reports every triangle whose node meets the box it is asked about, and a node that misses
    // the capsule's bounds holds no triangle that meets them: the near triangles met with the bounds
    // are the tree's own answer for the bounds.
    if (!nearValid_ || !Inside(lo, hi, nearLo_, nearHi_) || !(meshPose == nearPose_)) {
        nearLo_ = lo - btVector3(kNearReach, kNearReach, kNearReach);
        nearHi_ = hi + btVector3(kNearReach, kNearReach, kNearReach);
        nearPose_ = meshPose;
        near_.resize(0);
        GatherTriangles gather(near_, nearLo_, nearHi_);
        shape->processAllTriangles(&gather, nearLo_, nearHi_);
        nearValid_ = true;
    }
    // Each triangle that meets the bounds is met by the capsule's triangle query, in the tree's order; only
    // one that gives a contact, or needs the general query, is made a shape of its own, named by its part
    // and index for the mesh's edge smoothing.
    btVector3 p0, p1;
    CapsuleTriangleAlgorithm::CoreSegment(capsule, p0, p1);
    const btScalar capsuleMargin = capsule->getCollisionShape()->getMargin();
    const btScalar threshold = manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    const bool meshFirst = result->getBody0Internal() == mesh->getCollisionObject();
    for (int i = 0; i < near_.size(); ++i) {
        NearTriangle& t = near_[i];
        if (!Overlap(t.lo, t.hi, lo, hi)) continue;
        if (!t.placed) {
            t.world = CapsuleTriangleAlgorithm::Triangle(meshPose(t.corners[0]), meshPose(t.corners[1]), meshPose(t.corners[2]));
            t.placed = true;
        }
        CapsuleTriangleAlgorithm::Contact contact;
        const CapsuleTriangleAlgorithm::Meeting meeting =
            CapsuleTriangleAlgorithm::Meet(p0, p1, capsuleMargin, t.world, margin, threshold, contact);
        if (meeting == CapsuleTriangleAlgorithm::Meeting::Apart) continue;
        btTriangleShape triangle(t.corners[0], t.corners[1], t.corners[2]);
        triangle.setMargin(margin);
        const btCollisionObjectWrapper wrap(mesh, &triangle, mesh->getCollisionObject(), meshPose, t.part, t.index);
        const btCollisionObjectWrapper* held = meshFirst ? result->getBody0Wrap() : result->getBody1Wrap();
        if (meshFirst) {
            result->setBody0Wrap(&wrap);
            result->setShapeIdentifiersA(t.part, t.index);
        } else {
            result->setBody1Wrap(&wrap);
            result->setShapeIdentifiersB(t.part, t.index);
        }
        if (meeting == CapsuleTriangleAlgorithm::Meeting::Contact)
            result->addContactPoint(contact.normal, contact.point, contact.depth);
        else
            CapsuleTriangleAlgorithm::General(capsule, &wrap, info, result, manifold_, m_dispatcher, penetration_);
        if (meshFirst) {
            result->setBody0Wrap(held);
        } else {
            result->setBody1Wrap(held);
        }
    }
    result->refreshContactPoints();
}

}  // namespace engine
