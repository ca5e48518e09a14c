#include "engine/physics/CapsuleTriangleAlgorithm.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine {

namespace {

// Below this the core segment touches the triangle, or the triangle has no area: the general query decides.
constexpr btScalar kTouching = 1e-5f;

// Added to the reach beyond which a triangle is passed over unmeasured: far more than the rounding of the
// planes' distances, far less than the capsule.
constexpr btScalar kApartSlack = 0.01f;

struct Closest {
    btVector3 onSegment;
    btVector3 onTriangle;
    btScalar distance2 = 0;
};

btVector3 PointOnTriangle(const btVector3& p, const CapsuleTriangleAlgorithm::Triangle& t) {
    // By the region of the triangle's plane that p falls in: a corner, an edge or the face.
    const btVector3 &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const btVector3 &ab = t.edges[0], ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + t.edges[1] * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar inv = 1 / (va + vb + vc);
    return a + ab * (vb * inv) + ac * (vc * inv);
}

// The closest points of segments p0-p1 and q0-q1 (d2 = q1 - q0 != 0).
void SegmentSegment(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& d2, btVector3& onP,
                    btVector3& onQ) {
    const btVector3 d1 = p1 - p0, r = p0 - q0;
    const btScalar a = d1.dot(d1), e = d2.dot(d2), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= kTouching * kTouching) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r), b = d1.dot(d2);
        const btScalar denom = a * e - b * b;
        s = denom > 0 ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
        t = (b * s + f) / e;
        if (t < 0) {
            t = 0;
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else if (t > 1) {
            t = 1;
            s = btClamped((b - c) / a, btScalar(0), btScalar(1));
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
}

// Whether both ends of a segment lie on the outer side of a plane (normal `m`, not unit, of squared length
// `m2`, through `on`) by more than `reach`: then so does all of it, and the segment is farther than `reach`
// from anything on the inner side.
bool BeyondPlane(const btVector3& p0, const btVector3& p1, const btVector3& on, const btVector3& m, btScalar m2, btScalar reach) {
    const btScalar near = btMin(m.dot(p0 - on), m.dot(p1 - on));
    return near > 0 && near * near > reach * reach * m2;
}

enum class Closeness {
    Apart,    // farther apart than the reach
    Closest,  // the closest points found
    General,  // the segment meets the triangle, or the triangle has no area: the general query decides
};

// The closest points of segment p0-p1 and triangle t. The segment is first held against the planes that
// bound the triangle (its own and the three through its edges, upright on it): beyond one of them by more
// than `reach`, nothing closer is looked for. Apart from a crossing, the closest points involve an end of
// the segment or an edge of the triangle, so those five candidates are compared.
Closeness SegmentTriangle(const btVector3& p0, const btVector3& p1, const CapsuleTriangleAlgorithm::Triangle& t, btScalar reach,
                        Closest& out) {
    const btVector3 &a = t.corners[0], &b = t.corners[1], &c = t.corners[2];
    const btVector3& n = t.normal;
    if (!(t.normal2 > kTouching * kTouching)) return Closeness::General;
    const btScalar s0 = n.dot(p0 - a), s1 = n.dot(p1 - a);
    if (!((s0 > 0 && s1 > 0) || (s0 < 0 && s1 < 0))) {
        if (s0 == s1) return Closeness::General;  // in the triangle's plane
        const btVector3 x = p0 + (p1 - p0) * (s0 / (s0 - s1));
        if (n.dot(t.edges[0].cross(x - a)) >= 0 && n.dot(t.edges[1].cross(x - b)) >= 0 && n.dot(t.edges[2].cross(x - c)) >= 0)
            return Closeness::General;
    } else if (BeyondPlane(p0, p1, a, s0 > 0 ? n : -n, t.normal2, reach)) {
        return Closeness::Apart;
    }
    if (BeyondPlane(p0, p1, a, t.outwards[0], t.outwards2[0], reach) || BeyondPlane(p0, p1, b, t.outwards[1], t.outwards2[1], reach) ||
        BeyondPlane(p0, p1, c, t.outwards[2], t.outwards2[2], reach))
        return Closeness::Apart;
    bool found = false;
    auto consider = [&](const btVector3& onSegment, const btVector3& onTriangle) {
        const btScalar d2 = (onSegment - onTriangle).length2();
        if (found && d2 >= out.distance2) return;
        found = true;
        out.onSegment = onSegment;
        out.onTriangle = onTriangle;
        out.distance2 = d2;
    };
    consider(p0, PointOnTriangle(p0, t));
    consider(p1, PointOnTriangle(p1, t));
    for (int i = 0; i < 3; ++i) {
        btVector3 onSegment, onEdge;
        SegmentSegment(p0, p1, t.corners[i], t.edges[i], onSegment, onEdge);
        consider(onSegment, onEdge);
    }
    return out.distance2 > kTouching * kTouching ? Closeness::Closest : Closeness::General;
}

}  // namespace

btCollisionAlgorithm* CapsuleTriangleAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                   const btCollisionObjectWrapper* capsule,
                                                                                   const btCollisionObjectWrapper* triangle) {
    // The dispatcher's pool holds blocks the size of its largest built-in algorithm.
    static_assert(sizeof(CapsuleTriangleAlgorithm) <= sizeof(btConvexConvexAlgorithm));
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleTriangleAlgorithm));
    return new (memory) CapsuleTriangleAlgorithm(ci, capsule, triangle, &penetration);
}

CapsuleTriangleAlgorithm::CapsuleTriangleAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* capsule,
                                                   const btCollisionObjectWrapper* triangle,
                                                   btConvexPenetrationDepthSolver* penetration)
    : btCollisionAlgorithm(ci), manifold_(ci.m_manifold), penetration_(penetration) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(capsule->getCollisionObject(), triangle->getCollisionObject());
        ownManifold_ = true;
    }
}

CapsuleTriangleAlgorithm::~CapsuleTriangleAlgorithm() {
    if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
}

void CapsuleTriangleAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
}

void CapsuleTriangleAlgorithm::processCollision(const btCollisionObjectWrapper* capsuleWrap,
                                                const btCollisionObjectWrapper* triangleWrap, const btDispatcherInfo& info,
                                                btManifoldResult* result) {
    if (!manifold_) return;
    result->setPersistentManifold(manifold_);
    Collide(capsuleWrap, triangleWrap, info, result, manifold_, m_dispatcher, penetration_);
    if (ownManifold_) result->refreshContactPoints();
}

CapsuleTriangleAlgorithm::Triangle::Triangle(const btVector3& a, const btVector3& b, const btVector3& c)
    : corners{a, b, c}, edges{b - a, c - b, a - c} {
    normal = edges[0].cross(c - a);
    normal2 = normal.length2();
    for (int i = 0; i < 3; ++i) {
        outwards[i] = edges[i].cross(normal);
        outwards2[i] = outwards[i].length2();
    }
}

btScalar CapsuleTriangleAlgorithm::Reach(btScalar capsuleMargin, btScalar triangleMargin, btScalar threshold) {
    return capsuleMargin + triangleMargin + threshold + kApartSlack;
}

CapsuleTriangleAlgorithm::Meeting CapsuleTriangleAlgorithm::Meet(const btVector3& p0, const btVector3& p1, btScalar capsuleMargin,
                                                                 const Triangle& triangle, btScalar triangleMargin,
                                                                 btScalar threshold, Contact& contact) {
    Closest closest;
    switch (SegmentTriangle(p0, p1, triangle, Reach(capsuleMargin, triangleMargin, threshold), closest)) {
        case Closeness::Apart: return Meeting::Apart;
        case Closeness::General: return Meeting::General;
        case Closeness::Closest: break;
    }
    const btScalar distance = btSqrt(closest.distance2);
    const btScalar depth = distance - capsuleMargin - triangleMargin;
    if (!(depth <= threshold)) return Meeting::Apart;
    contact.normal = (closest.onSegment - closest.onTriangle) / distance;
    contact.point = closest.onTriangle + contact.normal * triangleMargin;
    contact.depth = depth;
    return Meeting::Contact;
}

void CapsuleTriangleAlgorithm::CoreSegment(const btCollisionObjectWrapper* capsuleWrap, btVector3& p0, btVector3& p1) {
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const btTransform& ct = capsuleWrap->getWorldTransform();
    btVector3 half(0, 0, 0);
    half[capsule->getUpAxis()] = capsule->getHalfHeight();
    p0 = ct(half);
    p1 = ct(-half);
}

void CapsuleTriangleAlgorithm::General(const btCollisionObjectWrapper* capsuleWrap, const btCollisionObjectWrapper* triangleWrap,
                                       const btDispatcherInfo& info, btManifoldResult* result, btPersistentManifold* manifold,
                                       btDispatcher* dispatcher, btConvexPenetrationDepthSolver* penetration) {
    btCollisionAlgorithmConstructionInfo ci(dispatcher, 1);
    ci.m_manifold = manifold;
    btConvexConvexAlgorithm general(manifold, ci, capsuleWrap, triangleWrap, penetration, 0, 3);
    general.processCollision(capsuleWrap, triangleWrap, info, result);
}

void CapsuleTriangleAlgorithm::Collide(const btCollisionObjectWrapper* capsuleWrap, const btCollisionObjectWrapper* triangleWrap,
                                       const btDispatcherInfo& info, btManifoldResult* result, btPersistentManifold* manifold,
                                       btDispatcher* dispatcher, btConvexPenetrationDepthSolver* penetration) {
    const auto* triangle = static_cast<const btTriangleShape*>(triangleWrap->getCollisionShape());
    const btTransform& tt = triangleWrap->getWorldTransform();
    btVector3 p0, p1;
    CoreSegment(capsuleWrap, p0, p1);
    const btScalar threshold = manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;
    Contact contact;
    switch (Meet(p0, p1, capsuleWrap->getCollisionShape()->getMargin(),
                 Triangle(tt(triangle->m_vertices1[0]), tt(triangle->m_vertices1[1]), tt(triangle->m_vertices1[2])),
                 triangle->getMargin(), threshold, contact)) {
        case Meeting::Apart: break;
        case Meeting::Contact: result->addContactPoint(contact.normal, contact.point, contact.depth); break;
        case Meeting::General: General(capsuleWrap, triangleWrap, info, result, manifold, dispatcher, penetration); break;
    }
}

}  // namespace engine
