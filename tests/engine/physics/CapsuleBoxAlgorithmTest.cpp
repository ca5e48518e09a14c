#include <gtest/gtest.h>

#include <random>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "support/DeepestContact.h"

using engine::CapsuleBoxAlgorithm;

namespace {

// A kart-sized capsule and a box in a collision world of their own, with or without the direct query, so
// that its contacts can be held against those of Bullet's general one. The object added first is the
// first of the pair.
class Scene {
public:
    Scene(const btVector3& halfExtents, bool direct, bool boxFirst)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_), capsule_(0.55f, 2.3f), box_(halfExtents) {
        swapped_.m_swapped = true;
        if (direct) {
            dispatcher_.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &direct_);
            dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &swapped_);
        }
        block_.setCollisionShape(&box_);
        body_.setCollisionShape(&capsule_);
        block_.setWorldTransform(btTransform(btQuaternion(btVector3(0.2f, 1, 0.1f).normalized(), 0.7f), btVector3(3, -1, 2)));
        world_.addCollisionObject(boxFirst ? &block_ : &body_);
        world_.addCollisionObject(boxFirst ? &body_ : &block_);
    }
    ~Scene() {
        world_.removeCollisionObject(&body_);
        world_.removeCollisionObject(&block_);
    }

    const btTransform& boxPose() const { return block_.getWorldTransform(); }

    // The deepest contact of the capsule placed at `pose`, or false for none; the normal points towards
    // the capsule, the point lies on the box.
    bool Contact(const btTransform& pose, btScalar& depth, btVector3& normal, btVector3& onBox) {
        body_.setWorldTransform(pose);
        world_.performDiscreteCollisionDetection();
        testsupport::DeepestContact contact;
        if (!testsupport::TakeDeepestContact(dispatcher_, body_, contact)) return false;
        depth = contact.depth;
        normal = contact.normal;
        onBox = contact.onOther;
        return true;
    }

    // How far the capsule at `pose` must move along `normal` to part from the box, margins included.
    btScalar Overlap(const btTransform& pose, const btVector3& normal) const {
        const btTransform& b = boxPose();
        const btScalar boxReach = b(box_.localGetSupportingVertex(normal * b.getBasis())).dot(normal);
        const btScalar capsuleReach = pose(capsule_.localGetSupportingVertex(-normal * pose.getBasis())).dot(normal);
        return boxReach - capsuleReach;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    CapsuleBoxAlgorithm::CreateFunc direct_, swapped_;
    btCapsuleShapeZ capsule_;
    btBoxShape box_;
    btCollisionObject block_, body_;
};

}  // namespace

// Over many poses (beside a face, beyond an edge or a corner, lying across a thin box, standing in it, deep
// inside a checkpoint-like slab), with the capsule first and second in the pair, the direct query finds a
// contact exactly where the general one does, as deep, facing the same way, and on the same plane.
TEST(CapsuleBoxAlgorithm, FindsTheContactsOfBulletsGeneralQuery) {
    const btVector3 boxes[] = {
        {12, 30, 1},        // a checkpoint the kart drives through
        {1, 0.6f, 7.5f},    // a wall block
        {10, 0.1f, 5.5f},   // a ramp's plank
        {0.75f, 0.75f, 0.75f},  // an obstacle smaller than the capsule
    };
    std::mt19937 random(19);
    std::uniform_real_distribution<float> unit(0, 1), signedUnit(-1, 1);
    int contacts = 0, deep = 0, compared = 0;
    for (const btVector3& half : boxes) {
        for (const bool boxFirst : {false, true}) {
            Scene direct(half, true, boxFirst), general(half, false, boxFirst);
            for (int i = 0; i < 300; ++i) {
                SCOPED_TRACE(testing::Message() << "box " << half.x() << " " << half.y() << " " << half.z()
                                                << (boxFirst ? " first" : " second") << ", pose " << i);
                // Near the box's surface mostly, at times well inside it.
                btVector3 local(signedUnit(random) * (half.x() + 1.5f), signedUnit(random) * (half.y() + 1.5f),
                                signedUnit(random) * (half.z() + 1.5f));
                if (unit(random) < 0.7f) {
                    const int axis = static_cast<int>(unit(random) * 2.999f);
                    local[axis] = (local[axis] < 0 ? -1 : 1) * (half[axis] + 1.2f * signedUnit(random));
                }
                // Level as a kart mostly, or turned any way.
                const btQuaternion turn = unit(random) < 0.5f
                                              ? btQuaternion(btVector3(0, 1, 0), SIMD_PI * signedUnit(random))
                                              : btQuaternion(btVector3(signedUnit(random), signedUnit(random), signedUnit(random)).safeNormalize(),
                                                             SIMD_PI * unit(random));
                const btTransform pose(direct.boxPose().getBasis() * btMatrix3x3(turn), direct.boxPose()(local));
                btScalar directDepth = 0, generalDepth = 0;
                btVector3 directNormal(0, 0, 0), generalNormal(0, 0, 0), directPoint(0, 0, 0), generalPoint(0, 0, 0);
                const bool a = direct.Contact(pose, directDepth, directNormal, directPoint);
                const bool b = general.Contact(pose, generalDepth, generalNormal, generalPoint);
                ++compared;
                // Just at the edge of contact the two may round either way.
                if (a != b) {
                    EXPECT_NEAR(a ? directDepth : generalDepth, 0.02f, 1e-3f);
                    continue;
                }
                if (!a) continue;
                ++contacts;
                // The general query's penetration depth is found by iteration to about this.
                const btScalar tolerance = generalDepth < -0.5f ? 1e-3f : 1e-5f;
                if (generalDepth < -0.5f) ++deep;
                EXPECT_NEAR(directDepth, generalDepth, tolerance);
                // Where two pushes are as short, either is the answer; each is the push along its own normal.
                if (directNormal.dot(generalNormal) < 0.9999f) {
                    EXPECT_NEAR(direct.Overlap(pose, directNormal), -directDepth, tolerance);
                    EXPECT_NEAR(direct.Overlap(pose, generalNormal), -generalDepth, tolerance);
                    continue;
                }
                // The general query's points lie on the surface to within about this.
                EXPECT_NEAR((directPoint - generalPoint).dot(generalNormal), 0, 1e-3f);
            }
        }
    }
    // The poses cover being apart, touching and deep inside.
    EXPECT_GT(contacts, compared / 5);
    EXPECT_LT(contacts, compared);
    EXPECT_GT(deep, compared / 20);
}
