#include "engine/physics/CapsuleMeshAlgorithm.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/CapsuleTriangleAlgorithm.h"

namespace engine {

namespace {

// Meets the capsule with each triangle the tree reports, as the triangle's own collision object: the
// result names the triangle (part and index) for the mesh's edge smoothing.
class TriangleContacts : public btTriangleCallback {
public:
    const btCollisionObjectWrapper* capsule = nullptr;
    const btCollisionObjectWrapper* mesh = nullptr;
    const btDispatcherInfo* info = nullptr;
    btManifoldResult* result = nullptr;
    btPersistentManifold* manifold = nullptr;
    btDispatcher* dispatcher = nullptr;
    btConvexPenetrationDepthSolver* penetration = nullptr;
    btVector3 lo, hi;
    btScalar margin = 0;

    void processTriangle(btVector3* corners, int part, int index) override {
        if (!TestTriangleAgainstAabb2(corners, lo, hi)) return;
        btTriangleShape triangle(corners[0], corners[1], corners[2]);
        triangle.setMargin(margin);
        const btCollisionObjectWrapper wrap(mesh, &triangle, mesh->getCollisionObject(), mesh->getWorldTransform(), part, index);
        const bool meshFirst = result->getBody0Internal() == mesh->getCollisionObject();
        const btCollisionObjectWrapper* held = meshFirst ? result->getBody0Wrap() : result->getBody1Wrap();
        if (meshFirst) {
            result->setBody0Wrap(&wrap);
            result->setShapeIdentifiersA(part, index);
        } else {
            result->setBody1Wrap(&wrap);
            result->setShapeIdentifiersB(part, index);
        }
        CapsuleTriangleAlgorithm::Collide(capsule, &wrap, *info, result, manifold, dispatcher, penetration);
        if (meshFirst) {
            result->setBody0Wrap(held);
        } else {
            result->setBody1Wrap(held);
        }
    }
};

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
        t.part = part;
        t.index = index;
    }

private:
    btAlignedObjectArray<CapsuleMeshAlgorithm::NearTriangle>& into_;
    const btVector3& lo_;
    const btVector3& hi_;
};

// How far the box the near triangles are gathered for reaches beyond the capsule's bounds: a kart at
// speed moves a sixth of it in a step.
constexpr btScalar kNearReach = 3.0f;

bool Inside(const btVector3& lo, const btVector3& hi, const btVector3& outerLo, const btVector3& outerHi) {
    return lo.x() >= outerLo.x() && lo.y() >= outerLo.y() && lo.z() >= outerLo.z() && hi.x() <= outerHi.x() &&
           hi.y() <= outerHi.y() && hi.z() <= outerHi.z();
}

}  // namespace

btCollisionAlgorithm* CapsuleMeshAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                               const btCollisionObjectWrapper* body0,
                                                                               const btCollisionObjectWrapper* body1) {
    // The dispatcher's pool holds blocks the size of its largest built-in algorithm.
    static_assert(sizeof(CapsuleMeshAlgorithm) <= sizeof(btConvexConvexAlgorithm));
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
    TriangleContacts contacts;
    contacts.capsule = capsule;
    contacts.mesh = mesh;
    contacts.info = &info;
    contacts.result = result;
    contacts.manifold = manifold_;
    contacts.dispatcher = m_dispatcher;
    contacts.penetration = penetration_;
    contacts.margin = shape->getMargin();
    result->setPersistentManifold(manifold_);
    // The capsule's bounds in the mesh's frame, grown by the triangles' margin.
    const btTransform inMesh = mesh->getWorldTransform().inverse() * capsule->getWorldTransform();
    capsule->getCollisionShape()->getAabb(inMesh, contacts.lo, contacts.hi);
    const btScalar grow = contacts.margin + result->m_closestPointDistanceThreshold;
    contacts.lo -= btVector3(grow, grow, grow);
    contacts.hi += btVector3(grow, grow, grow);
    manifold_->setBodies(capsule->getCollisionObject(), mesh->getCollisionObject());
    // The tree reports every triangle whose node meets the box it is asked about, and a node that misses
    // the capsule's bounds holds no triangle that meets them: the near triangles met with the bounds
    // are the tree's own answer for the bounds.
    if (!nearValid_ || !Inside(contacts.lo, contacts.hi, nearLo_, nearHi_)) {
        nearLo_ = contacts.lo - btVector3(kNearReach, kNearReach, kNearReach);
        nearHi_ = contacts.hi + btVector3(kNearReach, kNearReach, kNearReach);
        near_.resize(0);
        GatherTriangles gather(near_, nearLo_, nearHi_);
        shape->processAllTriangles(&gather, nearLo_, nearHi_);
        nearValid_ = true;
    }
    for (int i = 0; i < near_.size(); ++i) contacts.processTriangle(near_[i].corners, near_[i].part, near_[i].index);
    result->refreshContactPoints();
}

}  // namespace engine
