#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleMeshAlgorithm.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/MeshEdgeSmoothing.h"

using engine::CapsuleMeshAlgorithm;
using engine::CapsuleTriangleAlgorithm;

namespace {

// Bullet's edge smoothing asked for every contact.
bool SmoothEdges(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int partA, int indexA, const btCollisionObjectWrapper* b,
                 int partB, int indexB) {
    btAdjustInternalEdgeContacts(cp, b, a, partB, indexB);
    btAdjustInternalEdgeContacts(cp, a, b, partA, indexA);
    return true;
}

// A road ribbon that climbs, banks and turns, with its seams smoothed, and a kart-sized capsule, in a
// collision world of their own; with or without the direct mesh query (the capsule's triangle query
// serves both). The object added first is the first of the pair.
class Scene {
public:
    Scene(bool direct, bool meshFirst, const btTransform& groundPose) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), capsule_(0.55f, 2.3f) {
        meshSecond_.m_swapped = true;
        dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &triangle_);
        if (direct) {
            dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_MESH_SHAPE_PROXYTYPE, &meshFirst_);
            dispatcher_.registerCollisionCreateFunc(TRIANGLE_MESH_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &meshSecond_);
        }
        for (int i = 0; i < 12; ++i) {
            auto edge = [](int k, float side) {
                const float along = 4.0f * k, turn = 0.08f * k;
                return btVector3(std::sin(turn) * along + side * std::cos(turn), 0.3f * k + 0.4f * side * std::sin(0.5f * k),
                                 std::cos(turn) * along - side * std::sin(turn));
            };
            mesh_.addTriangle(edge(i, -5), edge(i, 5), edge(i + 1, 5), true);
            mesh_.addTriangle(edge(i, -5), edge(i + 1, 5), edge(i + 1, -5), true);
        }
        road_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
        btGenerateInternalEdgeInfo(road_.get(), &edges_);
        ground_.setCollisionShape(road_.get());
        ground_.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
        ground_.setWorldTransform(groundPose);
        body_.setCollisionShape(&capsule_);
        world_.addCollisionObject(meshFirst ? &ground_ : &body_);
        world_.addCollisionObject(meshFirst ? &body_ : &ground_);
    }
    ~Scene() {
        world_.removeCollisionObject(&body_);
        world_.removeCollisionObject(&ground_);
    }

    const btTransform& groundPose() const { return ground_.getWorldTransform(); }
    const btCollisionObject& body() const { return body_; }

    // The manifolds after a collision pass with the capsule at `pose`; they persist from pass to pass.
    btDispatcher& Step(const btTransform& pose) {
        body_.setWorldTransform(pose);
        world_.performDiscreteCollisionDetection();
        return dispatcher_;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    CapsuleTriangleAlgorithm::CreateFunc triangle_;
    CapsuleMeshAlgorithm::CreateFunc meshFirst_, meshSecond_;
    btTriangleMesh mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> road_;
    btTriangleInfoMap edges_;
    btCapsuleShapeZ capsule_;
    btCollisionObject ground_, body_;
};

void ExpectSame(const btVector3& a, const btVector3& b) {
    EXPECT_EQ(a.x(), b.x());
    EXPECT_EQ(a.y(), b.y());
    EXPECT_EQ(a.z(), b.z());
}

}  // namespace

// A capsule driven along the road (level, tilted, lifted off, sunk into it, across the seams, out of the
// stretch of road the direct query keeps near it, now and then jumping far off to the side and back),
// with the capsule first and second in the pair, the road in the world's frame and turned and moved away
// from it: the direct mesh query, with the engine's edge smoothing
// (which asks Bullet's only near an edge), leaves the very manifold Bullet's general convex-against-mesh
// algorithm leaves with Bullet's edge smoothing asked for every contact, point for point, step after step.
TEST(CapsuleMeshAlgorithm, LeavesTheManifoldOfBulletsGeneralAlgorithm) {
    const ContactAddedCallback previous = gContactAddedCallback;
    std::mt19937 random(23);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    int points = 0;
    const btTransform moved(btQuaternion(btVector3(0, 1, 0), 0.3f), btVector3(2, -1, 3));
    const struct {
        bool meshFirst;
        btTransform roadPose;
    } cases[] = {{false, btTransform::getIdentity()}, {true, btTransform::getIdentity()}, {false, moved}, {true, moved}};
    for (const auto& [meshFirst, roadPose] : cases) {
        Scene direct(true, meshFirst, roadPose), general(false, meshFirst, roadPose);
        const btTransform& ground = direct.groundPose();
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE(testing::Message() << (meshFirst ? "mesh first" : "capsule first") << ", road at "
                                            << roadPose.getOrigin().x() << ", step " << i);
            // Along the road near its surface, from a little below to a little above the capsule's radius;
            // every so often a step far off to the side and back.
            const float along = 0.11f * i;
            const float turn = 0.08f * along / 4;
            const float aside = i % 23 == 22 ? 40.0f : 0.0f;
            const btVector3 local(std::sin(turn) * along + 4 * signedUnit(random) + aside,
                                  0.3f * along / 4 + 0.55f + 0.5f * signedUnit(random), std::cos(turn) * along);
            const btQuaternion heading(btVector3(0, 1, 0), turn + 0.3f * signedUnit(random));
            const btQuaternion tilt(btVector3(signedUnit(random), 0, signedUnit(random)).safeNormalize(), 0.4f * unit(random));
            const btTransform pose(ground.getRotation() * tilt * heading, ground(local));
            gContactAddedCallback = engine::SmoothMeshEdges;
            btDispatcher& a = direct.Step(pose);
            gContactAddedCallback = SmoothEdges;
            btDispatcher& b = general.Step(pose);
            ASSERT_EQ(a.getNumManifolds(), b.getNumManifolds());
            for (int m = 0; m < a.getNumManifolds(); ++m) {
                const btPersistentManifold* ma = a.getManifoldByIndexInternal(m);
                const btPersistentManifold* mb = b.getManifoldByIndexInternal(m);
                EXPECT_EQ(ma->getBody0() == &direct.body(), mb->getBody0() == &general.body());
                ASSERT_EQ(ma->getNumContacts(), mb->getNumContacts());
                for (int k = 0; k < ma->getNumContacts(); ++k) {
                    const btManifoldPoint& p = ma->getContactPoint(k);
                    const btManifoldPoint& q = mb->getContactPoint(k);
                    ++points;
                    EXPECT_EQ(p.getDistance(), q.getDistance());
                    ExpectSame(p.m_normalWorldOnB, q.m_normalWorldOnB);
                    ExpectSame(p.m_positionWorldOnA, q.m_positionWorldOnA);
                    ExpectSame(p.m_positionWorldOnB, q.m_positionWorldOnB);
                    EXPECT_EQ(p.m_index0, q.m_index0);
                    EXPECT_EQ(p.m_index1, q.m_index1);
                    EXPECT_EQ(p.getLifeTime(), q.getLifeTime());
                }
            }
        }
    }
    gContactAddedCallback = previous;
    // The drive keeps touching the road.
    EXPECT_GT(points, 400);
}
