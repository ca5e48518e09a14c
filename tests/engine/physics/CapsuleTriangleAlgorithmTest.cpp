#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "support/DeepestContact.h"

using engine::CapsuleTriangleAlgorithm;

namespace {

// A capsule and a one-triangle mesh in a collision world of their own, with or without the direct capsule
// query, so that its contacts can be held against those of Bullet's general one.
class Scene {
public:
    Scene(const btVector3 (&corners)[3], bool direct)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), capsule_(0.55f, 2.3f) {
        if (direct) dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, TRIANGLE_SHAPE_PROXYTYPE, &direct_);
        mesh_.addTriangle(corners[0], corners[1], corners[2]);
        meshShape_ = std::make_unique<btBvhTriangleMeshShape>(&mesh_, true);
        ground_.setCollisionShape(meshShape_.get());
        body_.setCollisionShape(&capsule_);
        world_.addCollisionObject(&ground_);
        world_.addCollisionObject(&body_);
    }
    ~Scene() {
        world_.removeCollisionObject(&body_);
        world_.removeCollisionObject(&ground_);
    }

    // The deepest contact of the capsule placed at `pose`, or false for none.
    bool Contact(const btTransform& pose, btScalar& depth, btVector3& normal) {
        body_.setWorldTransform(pose);
        world_.performDiscreteCollisionDetection();
        testsupport::DeepestContact contact;
        if (!testsupport::TakeDeepestContact(dispatcher_, body_, contact)) return false;
        depth = contact.depth;
        normal = contact.normal;
        return true;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    CapsuleTriangleAlgorithm::CreateFunc direct_;
    btTriangleMesh mesh_;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape_;
    btCapsuleShape capsule_;
    btCollisionObject ground_, body_;
};

}  // namespace

// Over many poses (lying flat on the face, tilted, beyond an edge or a corner, standing on end, sunk
// through), the direct query finds a contact exactly where the general one does, as deep and facing the
// same way.
TEST(CapsuleTriangleAlgorithm, FindsTheContactsOfBulletsGeneralQuery) {
    const btVector3 triangles[][3] = {
        {{0, 0, 0}, {10, 0, 0}, {0, 0, 10}},           // flat, a road piece
        {{-4, 0, -3}, {6, 1.5f, 0}, {0, -1, 8}},       // sloped
        {{0, 0, 0}, {0.5f, 0, 0}, {0, 0.2f, 0.5f}},    // smaller than the capsule
    };
    std::mt19937 random(19);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    int contacts = 0, compared = 0;
    for (const auto& corners : triangles) {
        Scene direct(corners, true), general(corners, false);
        const btVector3 normal = (corners[1] - corners[0]).cross(corners[2] - corners[0]).normalized();
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE(i);
            // Near a point of the triangle, a little beyond it at times, at about the capsule's radius.
            btScalar u = unit(random) * 1.3f - 0.15f, v = unit(random) * 1.3f - 0.15f;
            const btVector3 at = corners[0] + (corners[1] - corners[0]) * u + (corners[2] - corners[0]) * v * (1 - u);
            const btVector3 centre = at + normal * (0.55f + 0.6f * signedUnit(random)) +
                                     btVector3(signedUnit(random), signedUnit(random), signedUnit(random)) * 0.3f;
            // Lying along the surface more often than not, as a kart does.
            btQuaternion turn(btVector3(signedUnit(random), signedUnit(random), signedUnit(random)).safeNormalize(),
                              unit(random) < 0.6f ? SIMD_HALF_PI : SIMD_PI * unit(random));
            const btTransform pose(turn, centre);
            btScalar directDepth = 0, generalDepth = 0;
            btVector3 directNormal(0, 0, 0), generalNormal(0, 0, 0);
            const bool a = direct.Contact(pose, directDepth, directNormal);
            const bool b = general.Contact(pose, generalDepth, generalNormal);
            ++compared;
            // Just at the edge of contact the two may round either way.
            if (a != b) {
                EXPECT_NEAR(a ? directDepth : generalDepth, 0.02f, 1e-3f);
                continue;
            }
            if (!a) continue;
            ++contacts;
            EXPECT_NEAR(directDepth, generalDepth, 1e-5f);
            EXPECT_GT(directNormal.dot(generalNormal), 0.99999f);
        }
    }
    // The poses cover both sides of the question.
    EXPECT_GT(contacts, compared / 4);
    EXPECT_LT(contacts, compared);
}
