#include "engine/physics/MeshEdgeSmoothing.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

namespace engine {

namespace {

btScalar LargestCoordinate(const btVector3& v) { return btMax(btMax(btFabs(v.x()), btFabs(v.y())), btFabs(v.z())); }

// The squared distance of p from the segment a-b.
btScalar SegmentDistance2(const btVector3& p, const btVector3& a, const btVector3& b) {
    const btVector3 ab = b - a;
    const btScalar length2 = ab.length2();
    const btScalar t = length2 > 0 ? btClamped((p - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    return (p - (a + ab * t)).length2();
}

// Whether Bullet's edge smoothing with `mesh` as the triangle's side leaves the contact as it is for certain.
// It reads the contact's point on its second body in that body's frame, and changes the contact only where
// that point lies nearer an edge of the triangle than the mesh's edge distance; our distances and Bullet's
// differ by rounding alone, far less than the room allowed here.
bool LeftAsItIs(const btManifoldPoint& cp, const btCollisionObjectWrapper* mesh) {
    if (mesh->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE) return true;
    const btCollisionShape* whole = mesh->getCollisionObject()->getCollisionShape();
    const auto* tree = whole->getShapeType() == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE
                           ? static_cast<const btScaledBvhTriangleMeshShape*>(whole)->getChildShape()
                           : static_cast<const btBvhTriangleMeshShape*>(whole);
    const btTriangleInfoMap* edges = tree->getTriangleInfoMap();
    if (!edges) return true;
    const auto* triangle = static_cast<const btTriangleShape*>(mesh->getCollisionShape());
    const btVector3* v = triangle->m_vertices1;
    const btVector3& p = cp.m_localPointB;
    const btScalar size = LargestCoordinate(p) + btMax(btMax(LargestCoordinate(v[0]), LargestCoordinate(v[1])), LargestCoordinate(v[2]));
    const btScalar room = edges->m_edgeDistanceThreshold + btScalar(1e-3) + btScalar(1e-5) * size;
    const btScalar room2 = room * room;
    return SegmentDistance2(p, v[0], v[1]) > room2 && SegmentDistance2(p, v[1], v[2]) > room2 && SegmentDistance2(p, v[2], v[0]) > room2;
}

}  // namespace

bool SmoothMeshEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA,
                     const btCollisionObjectWrapper* b, int partB, int indexB) {
    if (!LeftAsItIs(cp, b)) btAdjustInternalEdgeContacts(cp, b, a, partB, indexB);
    if (!LeftAsItIs(cp, a)) btAdjustInternalEdgeContacts(cp, a, b, partA, indexA);
    return true;
}

}  // namespace engine
