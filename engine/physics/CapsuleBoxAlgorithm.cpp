#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <new>
#include <utility>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// Closer than this, the core segment counts as touching the box's core and the push that parts them is
// measured instead of the gap.
constexpr btScalar kTouching = 1e-5f;

// The box's core and the capsule's core segment, both in the box's frame: the segment runs from
// centre - half to centre + half.
struct Cores {
    btVector3 extent;  // the core box's half extents
    btVector3 centre;
    btVector3 half;
};

btScalar OutsideSquared(const btVector3& p, const btVector3& extent) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar out = btFabs(p[i]) - extent[i];
        if (out > 0) sum += out * out;
    }
    return sum;
}

// The point of the segment closest to the core box, as its parameter from centre - half (0) to
// centre + half (1). The squared distance along the segment is convex and, between the places where the
// segment crosses the planes of the box's faces, a quadratic whose minimum is found directly.
btScalar ClosestOnSegment(const Cores& k, btScalar& distance2) {
    const btVector3 a = k.centre - k.half, u = k.half * 2;
    btScalar breaks[8];
    int n = 0;
    breaks[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (u[i] == 0) continue;
        for (const btScalar plane : {k.extent[i], -k.extent[i]}) {
            const btScalar t = (plane - a[i]) / u[i];
            if (t > 0 && t < 1) breaks[n++] = t;
        }
    }
    breaks[n++] = 1;
    for (int i = 2; i < n - 1; ++i)
        for (int j = i; j > 1 && breaks[j - 1] > breaks[j]; --j) std::swap(breaks[j - 1], breaks[j]);
    btScalar best = 0;
    distance2 = BT_LARGE_FLOAT;
    for (int k2 = 0; k2 + 1 < n; ++k2) {
        const btScalar t0 = breaks[k2], t1 = breaks[k2 + 1];
        // Which side of each slab the piece lies on, read at its middle.
        const btVector3 mid = a + u * ((t0 + t1) / 2);
        btScalar slope = 0, curve = 0;
        for (int i = 0; i < 3; ++i) {
            if (mid[i] > k.extent[i]) {
                slope += u[i] * (a[i] - k.extent[i]);
                curve += u[i] * u[i];
            } else if (mid[i] < -k.extent[i]) {
                slope += u[i] * (a[i] + k.extent[i]);
                curve += u[i] * u[i];
            }
        }
        const btScalar t = curve > 0 ? btClamped(-slope / curve, t0, t1) : t0;
        const btScalar d2 = OutsideSquared(a + u * t, k.extent);
        if (d2 < distance2) {
            distance2 = d2;
            best = t;
        }
    }
    return best;
}

// The shortest push of the segment out of the core box when it lies in it or crosses it: the push along
// `direction` (box frame, unit) takes `push` before the cores part. Over the faces of the box swept along
// the segment: the box's own faces, and the box's edges swept along the segment's direction.
void ShortestPush(const Cores& k, btVector3& direction, btScalar& push) {
    push = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar p = k.extent[i] + btFabs(k.half[i]) - btFabs(k.centre[i]);
        if (p < push) {
            push = p;
            direction.setValue(0, 0, 0);
            direction[i] = k.centre[i] < 0 ? -1 : 1;
        }
    }
    for (int i = 0; i < 3; ++i) {
        btVector3 axis(0, 0, 0);
        axis[i] = 1;
        btVector3 d = axis.cross(k.half);
        const btScalar length2 = d.length2();
        if (length2 < kTouching * kTouching) continue;
        d /= btSqrt(length2);
        const btScalar along = k.centre.dot(d);
        const btScalar p = k.extent.dot(d.absolute()) - btFabs(along);
        if (p < push) {
            push = p;
            direction = along < 0 ? -d : d;
        }
    }
}

}  // namespace

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                              const btCollisionObjectWrapper*,
                                                                              const btCollisionObjectWrapper*) {
    // The dispatcher's pool holds blocks the size of its largest built-in algorithm.
    static_assert(sizeof(CapsuleBoxAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (memory) CapsuleBoxAlgorithm(ci, m_swapped);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, bool capsuleSecond)
    : btCollisionAlgorithm(ci), manifold_(ci.m_manifold), capsuleSecond_(capsuleSecond) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo&, btManifoldResult* result) {
    // As the general query does: its own manifold from the first contact on, the bodies in the pair's order.
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        ownManifold_ = true;
    }
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* capsuleWrap = capsuleSecond_ ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = capsuleSecond_ ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btTransform& ct = capsuleWrap->getWorldTransform();
    const btTransform& bt = boxWrap->getWorldTransform();
    const btMatrix3x3& basis = bt.getBasis();

    Cores k;
    k.extent = box->getHalfExtentsWithoutMargin();
    k.centre = bt.invXform(ct.getOrigin());
    k.half = (ct.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight()) * basis;
    const btScalar capsuleMargin = capsule->getMargin(), boxMargin = box->getMargin();

    btScalar distance2 = 0;
    const btScalar t = ClosestOnSegment(k, distance2);
    // From the box towards the capsule (world), the deepest point of the capsule, the gap (negative where
    // the shapes overlap).
    btVector3 normal, onCapsule;
    btScalar gap;
    if (distance2 > kTouching * kTouching) {
        const btVector3 onSegment = k.centre - k.half + k.half * (2 * t);
        btVector3 onCore = onSegment;
        for (int i = 0; i < 3; ++i) onCore[i] = btClamped(onCore[i], -k.extent[i], k.extent[i]);
        const btScalar distance = btSqrt(distance2);
        gap = distance - capsuleMargin - boxMargin;
        if (gap >= capsuleMargin + boxMargin + manifold_->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold) {
            if (ownManifold_) result->refreshContactPoints();
            return;
        }
        normal = basis * ((onSegment - onCore) / distance);
        onCapsule = bt(onSegment) - normal * capsuleMargin;
    } else {
        btVector3 direction;
        btScalar push;
        ShortestPush(k, direction, push);
        gap = -(push + capsuleMargin + boxMargin);
        // The segment's point deepest against the push; along a segment lying across it, the point
        // nearest the box's centre.
        const btScalar across = k.half.dot(direction);
        btVector3 deepest;
        if (across > kTouching) {
            deepest = k.centre - k.half;
        } else if (across < -kTouching) {
            deepest = k.centre + k.half;
        } else {
            const btScalar h2 = k.half.length2();
            const btScalar s = h2 > 0 ? btClamped(-k.centre.dot(k.half) / h2, btScalar(-1), btScalar(1)) : 0;
            deepest = k.centre + k.half * s;
        }
        normal = basis * direction;
        onCapsule = bt(deepest) - normal * capsuleMargin;
    }
    // The general query's form: the normal on the second body towards the first, the point on the second.
    if (capsuleSecond_) {
        result->addContactPoint(-normal, onCapsule, gap);
    } else {
        result->addContactPoint(normal, onCapsule - normal * gap, gap);
    }
    if (ownManifold_) result->refreshContactPoints();
}

}  // namespace engine
