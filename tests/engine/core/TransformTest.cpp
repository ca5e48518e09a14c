/*
 * Pins down the transform hierarchy and the rotation maths under it. The transform tests build
 * small trees of objects, move them and compare poses, change counts and the list of watched
 * moves; when a pose is read matters, because moves made before and after a read must both be
 * noticed. Forward is +Z, right +X and up +Y, and Euler angles are in degrees. Some checks allow a
 * small error, while others demand the very bits of the general formula, so changing the order of
 * operations in the maths can break them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;
namespace m = engine::math;

// The margin is absolute and applies to each component by itself. It suits the small coordinates
// used here; angles read back in degrees are given a wider one.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public testsupport::RuntimeFixture {};

TEST_F(Transforms, ChildFollowsParentPoseAndReparentingKeepsOrResetsWorldPose) {
    auto& parent = engine::GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetRotation(m::Euler(0, 90, 0));
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = engine::GameObject::Create("child", &parent.transform());
    // Scaled by 2 this is (0, 0, 2), turned by the parent it is (2, 0, 0), and with the parent at
    // x = 10 the child stands at (12, 0, 0).
    child.transform().SetLocalPosition({0, 0, 1});
    // Turned right by 90 degrees, the parent's forward is +X.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // Replaces the parent's position alone, so the child keeps its offset of (2, 0, 0) and moves
    // to (2, 5, 0).
    parent.transform().SetPosition({0, 5, 0});
    ExpectNear(child.transform().position(), {2, 5, 0});

    // With true the world pose stays, so the parent's scale of 2 has to pass into the child's own.
    child.transform().SetParent(nullptr, true);
    ExpectNear(child.transform().position(), {2, 5, 0});
    ExpectNear(child.transform().lossyScale(), {2, 2, 2});

    // With false the local numbers stay and the world pose jumps: (2, 5, 0) is scaled to (4, 10,
    // 0), turned to (0, 10, -4) and moved with the parent to (0, 15, -4).
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {2, 5, 0});
    ExpectNear(child.transform().position(), parent.transform().TransformPoint({2, 5, 0}));
}

TEST_F(Transforms, WorldPosesAndChangeCountsFollowEveryMoveWhateverWasReadInBetween) {
    auto& top = engine::GameObject::Create("top");
    auto& mid = engine::GameObject::Create("mid", &top.transform());
    auto& leaf = engine::GameObject::Create("leaf", &mid.transform());
    engine::Transform& t = top.transform();
    // This m does not get in the way of m::Euler below: a name before :: is looked up among
    // namespaces and types only, so the alias is still found.
    engine::Transform& m = mid.transform();
    engine::Transform& l = leaf.transform();
    m.SetLocalPosition({0, 1, 0});
    l.SetLocalPosition({0, 0, 1});
    ExpectNear(l.position(), {0, 1, 1});

    // A transform moved again before its world pose was read, and a parent read while its child was not.
    m.SetLocalPosition({0, 2, 0});
    t.SetPosition({1, 0, 0});
    t.SetRotation(m::Euler(0, 90, 0));
    t.SetLocalScale({2, 2, 2});
    // (0, 2, 0) doubled is (0, 4, 0), the turn about up leaves it alone, and the top adds (1, 0,
    // 0). The leaf is left unread here on purpose.
    ExpectNear(m.position(), {1, 4, 0});
    t.SetPosition({3, 0, 0});
    t.SetPosition({5, 0, 0});
    // The leaf is (0, 2, 1) below the top: doubled (0, 4, 2), turned (2, 4, 0), moved by (5, 0,
    // 0). Its pose was last read before all these moves, so none of them may be lost on the way
    // down.
    ExpectNear(l.position(), {7, 4, 0});

    // Every move of a transform counts, read or not.
    const uint64_t topRead = t.changeCount();
    t.SetLocalRotation(m::Euler(0, 0, 0));
    const uint64_t topMoved = t.changeCount();
    // No pose is read since the last rotation. Counting only the first move after a read would
    // miss this one.
    t.SetLocalRotation(m::Euler(0, 180, 0));
    EXPECT_GT(topMoved, topRead);
    EXPECT_GT(t.changeCount(), topMoved) << "moved again before being read";
    // The half turn takes the offset (0, 4, 2) to (0, 4, -2), and the top stands at x = 5. This
    // read also brings the leaf up to date for the next check.
    ExpectNear(l.position(), {5, 4, -2});
    const uint64_t leafBefore = l.changeCount();
    t.SetPosition({6, 0, 0});
    EXPECT_GT(l.changeCount(), leafBefore) << "a move of the top reaches the leaf read since";
    ExpectNear(l.position(), {6, 4, -2});

    // A world pose set in one call under a turned, scaled parent.
    m.SetPositionAndRotation({1, 2, 3}, m::Euler(0, 45, 0));
    // The top is at (6, 0, 0), turned by 180 degrees and scaled by 2, so the local position has to
    // come out as (2.5, 1, -1.5) for this world position to hold.
    ExpectNear(m.position(), {1, 2, 3});
    ExpectNear(m.forward(), m::Euler(0, 45, 0) * m::kForward);
    // The leaf lies 1 along the middle's forward, which the top's scale makes 2.
    ExpectNear(l.position(), Vec3(1, 2, 3) + m::Euler(0, 45, 0) * Vec3(0, 0, 2));
}

TEST_F(Transforms, WatchedTransformsListTheirMovesOnceInTheOrderTheyFirstMoved) {
    using List = std::vector<engine::Transform*>;
    auto& top = engine::GameObject::Create("top").transform();
    auto& below = engine::GameObject::Create("below", &top).transform();
    auto& other = engine::GameObject::Create("other").transform();
    auto& quiet = engine::GameObject::Create("quiet").transform();
    auto& gone = engine::GameObject::Create("gone").transform();
    for (engine::Transform* t : {&top, &below, &other, &gone}) t->Watch();
    // A second watch on the same transform. Watches are counted, so it takes two calls of Unwatch
    // to end them.
    below.Watch();
    // The list is shared by all transforms, so the test starts it empty.
    engine::Transform::ForgetMoved();
    // A watcher reads the pose it mirrors; from then on every change counts (see changeCount).
    ExpectNear(below.position(), {0, 0, 0});

    other.SetLocalPosition({1, 0, 0});
    // Not watched, so this move must not be listed.
    quiet.SetLocalPosition({1, 0, 0});
    top.SetLocalRotation(m::Euler(0, 90, 0));
    // The second move of this one: it keeps the first place it took above and is not listed twice.
    other.SetLocalScale({2, 2, 2});
    gone.SetLocalPosition({1, 0, 0});
    // The list holds plain pointers, so a freed transform has to leave it or the list would point
    // at freed memory.
    engine::DestroyImmediate(gone.gameObject());
    // Running a frame does not empty the list; that takes ForgetMoved.
    Frames(1);
    EXPECT_EQ(engine::Transform::Moved(), (List{&other, &top, &below}))
        << "a parent's move moves what is below it; a transform leaves the list when it is freed";
    engine::Transform::ForgetMoved();
    EXPECT_EQ(engine::Transform::Moved(), List{});

    // Moved again, read or not in between; one of two watches ends, then the other.
    ExpectNear(below.position(), {0, 0, 0});
    // Lists the top and then what is below it, both ahead of the other, which moves next.
    top.SetLocalPosition({0, 1, 0});
    other.SetLocalPosition({2, 0, 0});
    below.Unwatch();
    EXPECT_EQ(engine::Transform::Moved(), (List{&top, &below, &other}));
    // Ends the last watch, which takes the transform off the list at once although it has moved
    // since the list was emptied.
    below.Unwatch();
    EXPECT_EQ(engine::Transform::Moved(), (List{&top, &other}));
    engine::Transform::ForgetMoved();
    below.SetLocalPosition({0, 0, 1});
    EXPECT_EQ(engine::Transform::Moved(), List{});
    // Ends the watches that are left; one transform has given up both of its own and another was
    // destroyed.
    for (engine::Transform* t : {&top, &other}) t->Unwatch();
}

TEST_F(Transforms, RotationsKeepTheBitsOfTheGeneralNormalizeAndInverse) {
    using engine::Quat;
    // Copies a value out as 32-bit words, three for a vector and four for a quaternion. Unlike ==,
    // comparing these tells -0 from 0.
    auto bits = [](auto v) { return std::vector<uint32_t>(reinterpret_cast<const uint32_t*>(&v), reinterpret_cast<const uint32_t*>(&v) + sizeof(v) / 4); };
    // Of length exactly 1 (with signed zeros), a rounding away from it, far from it, and of length 0.
    const Quat cases[] = {Quat(1, 0, 0, 0),      Quat(-0.0f, 0.0f, -1.0f, -0.0f), Quat(0.5f, -0.5f, 0.5f, 0.5f),
                          m::Euler(10, 20, 30),  m::Euler(3, 4, 5) * m::Euler(7, 8, 9), Quat(2, 0, 0, 0),
                          Quat(0.1f, 0.2f, 0.3f, 0.4f), Quat(0, 0, 0, 0)};
    auto& parent = engine::GameObject::Create("parent").transform();
    auto& child = engine::GameObject::Create("child", &parent).transform();
    parent.SetLocalPosition({1, 2, 3});
    const Vec3 point{4, -5, 6};
    // Each rotation serves as the parent's, and under it each one again as the child's, which
    // makes 64 pairs.
    for (const Quat& q : cases) {
        parent.SetLocalRotation(q);
        // The expected value comes from glm's general formula, which gives the identity for a
        // quaternion of length 0. A shortcut for rotations already of length 1 has to end in the
        // same bits.
        const Quat turned = glm::normalize(q);
        EXPECT_EQ(bits(parent.localRotation()), bits(turned)) << q.w << " " << q.x << " " << q.y << " " << q.z;
        // The parent is not scaled, so the inverse is only a move and a turn back: (4, -5, 6) less
        // (1, 2, 3) is (3, -7, 3), then turned.
        EXPECT_EQ(bits(parent.InverseTransformPoint(point)), bits(glm::inverse(turned) * (point - Vec3(1, 2, 3))));
        for (const Quat& r : cases) {
            child.SetRotation(r);
            EXPECT_EQ(bits(child.localRotation()), bits(glm::normalize(glm::inverse(turned) * r)));
            // Setting both in one call must give the same local rotation as setting the rotation
            // alone.
            child.SetPositionAndRotation(point, r);
            EXPECT_EQ(bits(child.localRotation()), bits(glm::normalize(glm::inverse(turned) * r)));
            EXPECT_EQ(bits(child.localPosition()), bits(glm::inverse(turned) * (point - Vec3(1, 2, 3))));
        }
    }
}

TEST_F(Transforms, SiblingOrderFindAndReparentActivity) {
    auto& root = engine::GameObject::Create("root");
    auto& a = engine::GameObject::Create("a", &root.transform());
    auto& b = engine::GameObject::Create("b", &root.transform());
    engine::GameObject::Create("leaf", &b.transform());
    EXPECT_EQ(b.transform().GetSiblingIndex(), 1);
    // Moves "b" from index 1 to 0, which pushes "a" back to 1.
    b.transform().SetSiblingIndex(0);
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    // The slash leads down one level: "leaf" is looked for below "b", not below the root. A name
    // that is not there gives null.
    EXPECT_EQ(root.transform().Find("b/leaf")->gameObject().name(), "leaf");
    EXPECT_EQ(root.transform().Find("nope"), nullptr);

    auto& hidden = engine::GameObject::Create("hidden");
    hidden.SetActive(false);
    // Under an inactive parent the object turns inactive in the hierarchy, while its own switch
    // stays on.
    a.transform().SetParent(&hidden.transform());
    EXPECT_FALSE(a.activeInHierarchy());
    EXPECT_TRUE(a.activeSelf());
}

TEST(Maths, RotationConventions) {
    // Positive rotation about up turns right seen from above.
    ExpectNear(m::Euler(0, 90, 0) * m::kForward, {1, 0, 0});
    EXPECT_NEAR(m::SignedAngle(m::kForward, m::kRight, m::kUp), 90.f, 1e-4f);
    // Z, then X, then Y.
    const engine::Quat q = m::Euler(30, 45, 60);
    // In a product the rightmost rotation acts first, so this rolls, then pitches, then yaws.
    const engine::Quat manual = m::AngleAxis(45, m::kUp) * m::AngleAxis(30, m::kRight) * m::AngleAxis(60, m::kForward);
    // q and -q are the same rotation, so the dot product may be near 1 or -1.
    EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.f, 1e-5f);
    ExpectNear(m::EulerAngles(q), {30, 45, 60}, 1e-3f);
    // The direction has length 1.414, so LookRotation must not need a unit vector.
    const engine::Quat look = m::LookRotation({1, 0, 1}, m::kUp);
    ExpectNear(look * m::kForward, glm::normalize(Vec3(1, 0, 1)));
    ExpectNear(look * m::kUp, m::kUp);
    ExpectNear(m::FromToRotation({0, 1, 0}, {0, 0, 1}) * Vec3(0, 1, 0), {0, 0, 1});
    // Opposite vectors have a cross product of zero and so give no axis to turn about. Many half
    // turns would do, so only where the vector ends up is checked.
    ExpectNear(m::FromToRotation({0, 1, 0}, {0, -1, 0}) * Vec3(0, 1, 0), {0, -1, 0});
}

TEST(Maths, EulerYawAndEulerWithYawAreExactlyTheirPartsOfTheEulerAngles) {
    // Exactly the same bits, also looking straight up or down, where the roll goes into the yaw, and for
    // signed zeros.
    const Vec3 cases[] = {{30, 45, 60},  {0, 0, 0},    {-10, 200, 5}, {90, 20, 40},
                          {-90, 300, 10}, {0, -0.0f, 180}, {-0.0f, 90, -0.0f}, {0.5f, 359.9f, -0.25f}};
    const float yaws[] = {0, -0.0f, 30, 180, 359.5f, -45};
    for (const Vec3& angles : cases) {
        const engine::Quat q = m::Euler(angles);
        const Vec3 e = m::EulerAngles(q);
        EXPECT_EQ(m::EulerYaw(q), e.y) << angles.x << " " << angles.y << " " << angles.z;
        for (const float yaw : yaws) {
            // Pitch and roll are taken as read back from q, not from the table, since the angles
            // read back may differ from those put in while giving the same rotation.
            const engine::Quat expected = m::Euler(e.x, yaw, e.z), made = m::EulerWithYaw(q, yaw);
            // Compares bytes, because == on floats would let -0 pass for 0.
            EXPECT_EQ(std::memcmp(&expected, &made, sizeof made), 0) << angles.x << " " << angles.y << " " << angles.z << " " << yaw;
        }
    }
}

TEST(Maths, LevelRotationsReadBackExactlyLevel) {
    // A kart turning about up alone keeps pitch and roll of exactly zero through the round trip.
    for (const float yaw : {0.0f, -0.0f, 12.5f, 90.0f, 179.0f, 180.0f, 270.0f, 359.5f, -45.0f}) {
        const engine::Quat q = m::AngleAxis(yaw, m::kUp);
        const Vec3 e = m::EulerAngles(q);
        EXPECT_EQ(e.x, 0.0f) << yaw;
        EXPECT_EQ(e.z, 0.0f) << yaw;
        // Compared as a difference between angles, so -45 and 315 count as the same yaw.
        EXPECT_NEAR(m::DeltaAngle(yaw, e.y), 0, 1e-3f) << yaw;
        // Built with the yaw that was put in, not the one read back, so the exact comparison below
        // depends only on pitch and roll being exactly zero.
        const engine::Quat back = m::Euler(e.x, yaw, e.z);
        EXPECT_EQ(back.w, q.w) << yaw;
        EXPECT_EQ(back.x, q.x) << yaw;
        EXPECT_EQ(back.y, q.y) << yaw;
        EXPECT_EQ(back.z, q.z) << yaw;
    }
}

TEST(Maths, WithYawSetsTheEulerYawAndKeepsPitchAndRoll) {
    // As the round trip through Euler angles would, on both sides of the half turn of yaw and at the poles.
    const Vec3 cases[] = {{30, 45, 60},  {0, 0, 0},     {-10, 200, 5},  {90, 20, 40},  {-90, 300, 10},
                          {0, 180, 0},   {5, 179.9f, 3}, {12, 180.1f, -7}, {170, 90, 0}, {89.99f, 10, 0}};
    const float yaws[] = {0, 30, -45, 180, 359};
    for (const Vec3& angles : cases) {
        const engine::Quat q = m::Euler(angles);
        // Read back before use: a pitch of 170 lies past the pole and can come back as other
        // angles for the same rotation, and WithYaw must agree with those.
        const Vec3 e = m::EulerAngles(q);
        for (const float y : yaws) {
            const engine::Quat turned = m::WithYaw(q, y);
            EXPECT_NEAR(std::abs(glm::dot(turned, m::Euler(e.x, y, e.z))), 1.f, 1e-6f) << angles.x << " " << angles.y << " " << y;
            // The dot product alone could hide a result that is not of unit length, so the length
            // is checked too.
            EXPECT_NEAR(glm::length(turned), 1.f, 1e-5f);
        }
    }
}

}  // namespace
