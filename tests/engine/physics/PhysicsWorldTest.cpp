/*
 * Runs short simulations in PhysicsWorld and checks the events, poses, velocities and ray hits
 * that come out. Each test owns its world, creates bodies and colliders through it and keeps
 * references to them. A collider created with a body takes its pose in that body's frame, one
 * created without a body takes it in the world's. The usual cycle is to change something, call
 * Step, then read world.events(), which describes the latest step, so totals over time have to be
 * gathered between steps.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

// 50 steps a second. Many expected numbers below follow from it: a speed of 100 moves a body 2
// units a step, and a gravity of -75 adds -1.5 to its speed.
constexpr float kDt = 0.02f;

// The size is the full extent, not half of it: a ground 1 high placed at y = -0.5 has its top at y
// = 0. The center shifts the box within the collider's own frame.
ShapeDesc Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
    ShapeDesc d;
    d.type = ShapeType::Box;
    d.size = size;
    d.center = center;
    return d;
}

ShapeDesc Sphere(float r) {
    ShapeDesc d;
    d.type = ShapeType::Sphere;
    d.radius = r;
    return d;
}

// glm::quat takes w first, so these numbers are the identity rotation.
Pose At(glm::vec3 p) { return Pose{p, glm::quat(1, 0, 0, 0)}; }

// A flat road ribbon of `segments` quads along +Z, `width` wide.
std::shared_ptr<TriangleMeshData> Ribbon(int segments, float width, float step) {
    // One pair of vertices per cross-section, so there is one pair more than there are quads: 10
    // segments of step 5 give 22 vertices and 60 indices and reach from z = 0 to z = 50.
    auto m = std::make_shared<TriangleMeshData>();
    for (int i = 0; i <= segments; ++i) {
        m->vertices.push_back({-width / 2, 0, i * step});
        m->vertices.push_back({width / 2, 0, i * step});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // a and b are the near left and right corners, c and d the far ones; for i = 1 they are 2,
        // 3, 4 and 5. Neighbouring quads share their seam vertices. Both triangles are wound so
        // that their normals point up, along +Y.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
    }
    return m;
}

// Counts over the latest step only, whichever colliders are involved.
int Count(const PhysicsWorld& w, PhysicsEvent::Kind kind) {
    int n = 0;
    for (const auto& e : w.events()) n += e.kind == kind;
    return n;
}

// Which collider of a pair comes as a and which as b is not something the tests rely on, so both
// orders match.
bool Involves(const PhysicsEvent& e, const PhysicsCollider& a, const PhysicsCollider& b) {
    return (e.a == &a && e.b == &b) || (e.a == &b && e.b == &a);
}

}  // namespace

TEST(PhysicsWorld, BoxFallsOnBoxGroundAndRests) {
    PhysicsWorld world;
    PhysicsCollider& ground = world.CreateCollider(Box({20, 1, 20}), false, nullptr, At({0, -0.5f, 0}));
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 5, 0}));
    PhysicsCollider& box = world.CreateCollider(Box({1, 1, 1}), false, &body, Pose{});
    // Summed over the whole run, because each step brings its own events.
    int enters = 0, exits = 0;
    for (int i = 0; i < 250; ++i) {
        world.Step(kDt);
        for (const auto& e : world.events()) {
            ASSERT_TRUE(Involves(e, ground, box));
            enters += e.kind == PhysicsEvent::Kind::CollisionEnter;
            exits += e.kind == PhysicsEvent::Kind::CollisionExit;
            if (e.kind == PhysicsEvent::Kind::CollisionEnter) {
                ASSERT_GT(e.contactCount, 0);
                // The normal points towards e.a, up for the box.
                const float up = e.a == &box ? 1.0f : -1.0f;
                EXPECT_NEAR(e.contacts[0].normal.y, up, 1e-3);
            }
        }
    }
    // One enter and no exit over five seconds: neither the landing nor the long rest may break the
    // contact and report it anew.
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(exits, 0);
    // Half the box's height above the ground's top at y = 0.
    EXPECT_NEAR(body.pose().position.y, 0.5f, 0.02f);
    EXPECT_NEAR(body.pose().position.x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(body.velocity()), 0.05f);
}

TEST(PhysicsWorld, FastKartSizedBodyIsSeenCrossingAThinTrigger) {
    // As made, after the gate left the world and came back (taken out, or made solid and a trigger again),
    // moved into the kart's way after the kart's first step (on its own, or with the body it rides on), and
    // with the kart's hull off to the side of its body's origin (from the start, or moved there after the
    // first step), where only the hull passes the gate.
    enum class Gate { AsMade, ReEnabled, TriggerAgain, Moved, MovedWithItsBody, HullAside, HullMovedAside };
    for (const Gate how : {Gate::AsMade, Gate::ReEnabled, Gate::TriggerAgain, Gate::Moved, Gate::MovedWithItsBody,
                           Gate::HullAside, Gate::HullMovedAside}) {
        SCOPED_TRACE(static_cast<int>(how));
        PhysicsWorld world;
        // At 100 units per second the kart moves 2 units a step; it is 1.2 long, so the trigger lies in a gap
        // between two of its positions and only the sweep sees it.
        const bool moved = how == Gate::Moved || how == Gate::MovedWithItsBody;
        // The gate is then 4 wide around x = 6, from 4 to 8, while the body's origin travels along
        // x = 0. A sweep made around the origin instead of the hull would miss it.
        const bool aside = how == Gate::HullAside || how == Gate::HullMovedAside;
        BodySettings carrier;
        carrier.kinematic = true;
        // The carrier starts 50 units off to the side with the gate at z = 1 in its own frame, so
        // setting the carrier's pose to the origin brings the gate to z = 1 in the world.
        PhysicsBody* under = how == Gate::MovedWithItsBody ? &world.CreateBody(carrier, At({50, 0, 0})) : nullptr;
        PhysicsCollider& gate = aside ? world.CreateCollider(Box({4, 4, 0.1f}), true, nullptr, At({6, 0, 1.0f}))
                                      : world.CreateCollider(Box({10, 4, 0.1f}), true, under, At({moved && !under ? 50.0f : 0.0f, 0, 1.0f}));
        if (how == Gate::ReEnabled) {
            world.SetColliderEnabled(gate, false);
            // Another trigger joins while the gate is out, so the gate comes back to a world whose
            // colliders have changed in the meantime.
            world.CreateCollider(Box({1, 1, 1}), true, nullptr, At({50, 0, 0}));
            world.SetColliderEnabled(gate, true);
        } else if (how == Gate::TriggerAgain) {
            world.SetColliderTrigger(gate, false);
            world.SetColliderTrigger(gate, true);
        }
        BodySettings kart;
        // Without gravity the kart flies straight along z at the gate's height, with no ground
        // needed.
        kart.useGravity = false;
        kart.neverSleep = true;
        PhysicsBody& body = world.CreateBody(kart, At({0, 0, -10}));
        // In the HullMovedAside case the hull first sits at x = 1 and gets to x = 6 only before
        // the second step, so an offset remembered from the first step would be wrong.
        const Pose hullAt = how == Gate::HullAside ? At({6, 0, 0}) : how == Gate::HullMovedAside ? At({1, 0, 0}) : Pose{};
        PhysicsCollider& hull = world.CreateCollider(Box({1, 0.6f, 1.2f}), false, &body, hullAt);
        // From z = -10 the kart's centre comes to 0 and then to 2. The hull's front is at 0.6 in
        // the first position and its back at 1.4 in the second, while the gate fills 0.95 to 1.05,
        // so the two overlap in neither.
        body.SetVelocity({0, 0, 100});
        int enters = 0, exits = 0, enterStep = -1, exitStep = -1;
        for (int i = 0; i < 20; ++i) {
            // After one step the kart is near z = -8, still well short of the gate, so each of
            // these moves is made before the crossing.
            if (i == 1 && how == Gate::Moved) world.SetColliderPose(gate, At({0, 0, 1.0f}), glm::vec3(1.0f));
            if (i == 1 && how == Gate::HullMovedAside) world.SetColliderPose(hull, At({6, 0, 0}), glm::vec3(1.0f));
            if (i == 1 && under) under->SetPose(At({0, 0, 0}));
            world.Step(kDt);
            for (const auto& e : world.events()) {
                ASSERT_TRUE(Involves(e, gate, hull));
                if (e.kind == PhysicsEvent::Kind::TriggerEnter) enters++, enterStep = i;
                if (e.kind == PhysicsEvent::Kind::TriggerExit) exits++, exitStep = i;
            }
        }
        EXPECT_EQ(enters, 1);
        EXPECT_EQ(exits, 1);
        // A gate seen only by the sweep counts as touched for a single step, so the exit has to
        // come with the very next one.
        EXPECT_EQ(exitStep, enterStep + 1);
        // 20 steps of 2 units lead from -10 to about 30; a gate that stopped the kart would leave
        // it near z = 1.
        EXPECT_GT(body.pose().position.z, 20.0f);
    }
}

TEST(PhysicsWorld, TriggerStayFiresEveryStepWhileInsideEvenAsleep) {
    PhysicsWorld world;
    world.CreateCollider(Box({20, 1, 20}), false, nullptr, At({0, -0.5f, 0}));
    PhysicsCollider& zone = world.CreateCollider(Box({4, 4, 4}), true, nullptr, At({0, 0, 0}));
    // The ball starts already resting on the ground, its lowest point at y = 0, so it can fall
    // asleep inside the zone, which reaches 2 units each way from the origin.
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 0.5f, 0}));
    PhysicsCollider& ball = world.CreateCollider(Sphere(0.5f), false, &body, Pose{});
    int stays = 0, enters = 0;
    for (int i = 0; i < 300; ++i) {
        world.Step(kDt);
        for (const auto& e : world.events()) {
            // The ball also touches the ground, and those events are not counted here.
            if (!Involves(e, zone, ball)) continue;
            enters += e.kind == PhysicsEvent::Kind::TriggerEnter;
            stays += e.kind == PhysicsEvent::Kind::TriggerStay;
            EXPECT_NE(e.kind, PhysicsEvent::Kind::TriggerExit);
        }
    }
    // Without this check the count of stays would say nothing about a sleeping body.
    EXPECT_TRUE(body.sleeping());
    EXPECT_EQ(enters, 1);
    // The step that reports the enter reports a stay as well, so 300 steps give 300 stays and not
    // 299.
    EXPECT_EQ(stays, 300);
    // Moved out: one exit, and no more stays.
    body.SetPose(At({10, 0.5f, 0}));
    // The zone ends at x = 2 and the ball is now at x = 10, so this step finds the pair apart.
    world.Step(kDt);
    EXPECT_EQ(Count(world, PhysicsEvent::Kind::TriggerExit), 1);
    world.Step(kDt);
    EXPECT_EQ(Count(world, PhysicsEvent::Kind::TriggerStay), 0);
}

// A trigger that rides on a body goes wherever the body goes, however it is moved, and notices a static
// post there; the post, 10 units along x, stays unnoticed until then.
TEST(PhysicsWorld, TriggerRidingOnABodyFollowsEveryWayTheBodyMoves) {
    enum class Move { Simulated, KinematicPose, DynamicPose, TriggerPose };
    for (const Move move : {Move::Simulated, Move::KinematicPose, Move::DynamicPose, Move::TriggerPose}) {
        SCOPED_TRACE(static_cast<int>(move));
        PhysicsWorld world;
        PhysicsCollider& post = world.CreateCollider(Box({1, 4, 1}), false, nullptr, At({10, 0, 0}));
        BodySettings settings;
        settings.useGravity = false;
        settings.neverSleep = true;
        settings.kinematic = move == Move::KinematicPose;
        PhysicsBody& body = world.CreateBody(settings, At({0, 0, 0}));
        // A solid shape for the body, 3 units behind the zone. It spans z from -3.5 to -2.5 and so
        // passes clear of the post, which spans -0.5 to 0.5.
        world.CreateCollider(Sphere(0.5f), false, &body, At({0, 0, -3}));
        PhysicsCollider& zone = world.CreateCollider(Box({2, 2, 2}), true, &body, Pose{});
        auto entered = [&] {
            for (const auto& e : world.events())
                if (e.kind == PhysicsEvent::Kind::TriggerEnter && Involves(e, zone, post)) return true;
            return false;
        };
        int enterStep = -1;
        // Stops at the first enter. If none comes, enterStep stays -1 and fails the lower bound
        // below.
        for (int i = 0; i < 40 && enterStep < 0; ++i) {
            const float x = 0.5f * (i + 1);
            // 25 units a second for 0.02 s is 0.5 a step, the same pace as the poses set in the
            // other cases, so one range of steps fits all four.
            if (move == Move::Simulated) body.SetVelocity({25, 0, 0});
            if (move == Move::KinematicPose || move == Move::DynamicPose) body.SetPose(At({x, 0, 0}));
            // The body stays at the origin here, so the pose within the body is also the pose in
            // the world.
            if (move == Move::TriggerPose) world.SetColliderPose(zone, At({x, 0, 0}), glm::vec3(1.0f));
            world.Step(kDt);
            if (entered()) enterStep = i;
        }
        // The zone reaches 1.5 from its centre to the post's face: its centre passes 8.5 on the 17th move.
        EXPECT_GE(enterStep, 15);
        // i = 16 puts the centre at 8.5, just touching. The range allows one move to either side,
        // 8.0 to 9.0, for contact margins and for whether a move is seen in its own step.
        EXPECT_LE(enterStep, 17);
    }
}

// A trigger riding on a body that stands still over the road stays inside it step after step, and whatever
// then changes the pair (the body, the trigger within it, the road, or a shape) reaches it at the next step.
// A wide wall at the road's far end widens its bounds, so the pair stays in the broadphase throughout.
TEST(PhysicsWorld, StillTriggerOverARoadNoticesEveryChangeOfThePair) {
    auto roadOf = [](int segments) {
        ShapeDesc road;
        road.type = ShapeType::Mesh;
        auto mesh = Ribbon(segments, 8, 5);
        // Taken before the wall's vertices are added, so it is the index of the first of them; the
        // wall's triangle counts on from there.
        const auto first = static_cast<uint32_t>(mesh->vertices.size());
        // One upright triangle at z = 50, 40 wide and 10 high. It stretches the mesh's bounds to x
        // = -20..20 and y = 0..10, so a zone beside or above the ribbon, or past a shortened one,
        // is still within the bounds while touching no triangle.
        mesh->vertices.insert(mesh->vertices.end(), {{-20, 0, 50}, {20, 0, 50}, {0, 10, 50}});
        mesh->indices.insert(mesh->indices.end(), {first, first + 1, first + 2});
        road.mesh = mesh;
        return road;
    };
    enum class Change { BodyMoved, TriggerMoved, RoadMoved, TriggerReshaped, RoadShortened };
    for (const Change change : {Change::BodyMoved, Change::TriggerMoved, Change::RoadMoved, Change::TriggerReshaped,
                                Change::RoadShortened}) {
        SCOPED_TRACE(static_cast<int>(change));
        PhysicsWorld world;
        PhysicsCollider& ribbon = world.CreateCollider(roadOf(10), false, nullptr, At({0, 0, 0}));
        BodySettings settings;
        settings.kinematic = true;
        // At z = 20 the zone straddles the road's surface, far from the wall at z = 50.
        PhysicsBody& body = world.CreateBody(settings, At({0, 0, 20}));
        PhysicsCollider& zone = world.CreateCollider(Box({2, 2, 2}), true, &body, Pose{});
        auto count = [&](PhysicsEvent::Kind kind) {
            int n = 0;
            for (const auto& e : world.events()) n += e.kind == kind && Involves(e, zone, ribbon);
            return n;
        };
        int stays = 0;
        for (int i = 0; i < 50; ++i) {
            world.Step(kDt);
            stays += count(PhysicsEvent::Kind::TriggerStay);
            // An exit in between would mean that the pair was dropped and found again although
            // nothing had moved.
            EXPECT_EQ(count(PhysicsEvent::Kind::TriggerExit), 0);
        }
        EXPECT_EQ(stays, 50);
        // Each change parts the zone from the triangles. At x = 10 the zone is beside a road only
        // 4 wide to each side; a road moved by 10 starts at x = 6; the reshaped zone spans y = 2
        // to 4; a road of 2 segments ends at z = 10, short of the zone.
        switch (change) {
            case Change::BodyMoved: body.SetPose(At({10, 0, 20})); break;
            case Change::TriggerMoved: world.SetColliderPose(zone, At({10, 0, 0}), glm::vec3(1.0f)); break;
            case Change::RoadMoved: world.SetColliderPose(ribbon, At({10, 0, 0}), glm::vec3(1.0f)); break;
            case Change::TriggerReshaped: world.SetColliderShape(zone, Box({2, 2, 2}, {0, 3, 0})); break;
            case Change::RoadShortened: world.SetColliderShape(ribbon, roadOf(2)); break;
        }
        world.Step(kDt);
        // Exactly one exit in the first step after the change: a result kept from the 50 still
        // steps must not outlive it.
        EXPECT_EQ(count(PhysicsEvent::Kind::TriggerExit), 1);
        world.Step(kDt);
        EXPECT_EQ(count(PhysicsEvent::Kind::TriggerStay), 0);
    }
}

// A body's only shape, first in the body's own frame, then moved within the body, then back: the body
// touches the ground with it wherever it sits.
TEST(PhysicsWorld, ShapeMovedWithinItsBodyCollidesWhereItNowIs) {
    PhysicsWorld world;
    PhysicsCollider& ground = world.CreateCollider(Box({20, 1, 20}), false, nullptr, At({0, -0.5f, 0}));
    BodySettings floating;
    floating.useGravity = false;
    floating.neverSleep = true;
    PhysicsBody& body = world.CreateBody(floating, At({0, 2, 0}));
    PhysicsCollider& ball = world.CreateCollider(Sphere(0.5f), false, &body, Pose{});
    // Each call advances the world by one step and then looks for a new contact in that step
    // alone, so a contact that merely goes on does not count.
    auto touching = [&] {
        world.Step(kDt);
        for (const auto& e : world.events())
            if (e.kind == PhysicsEvent::Kind::CollisionEnter && Involves(e, ground, ball)) return true;
        return false;
    };
    EXPECT_FALSE(touching());
    // The ball's centre comes to y = 0.45 and its lowest point to -0.05, slightly into the ground.
    // The body itself stays at y = 2.
    world.SetColliderPose(ball, At({0, -1.55f, 0}), glm::vec3(1.0f));
    EXPECT_TRUE(touching());
    world.SetColliderPose(ball, Pose{}, glm::vec3(1.0f));
    // Back at the body's origin the ball ends 1.5 above the ground, so a contact here would come
    // from its former place.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(touching());
    // The brief overlap may push the body a little, which the wide tolerance allows for.
    EXPECT_NEAR(body.pose().position.y, 2.0f, 0.2f);
}

TEST(PhysicsWorld, ContactNamesTheChildColliderOfACompoundBody) {
    PhysicsWorld world;
    PhysicsCollider& ground = world.CreateCollider(Box({20, 1, 20}), false, nullptr, At({0, -0.5f, 0}));
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 3, 0}));
    // A high box and, below it, a low one: only the low one reaches the ground.
    PhysicsCollider& top = world.CreateCollider(Box({1, 1, 1}), false, &body, At({0, 1.0f, 0}));
    // Its underside is 1 below the body's origin, that of the high box 0.5 above it. At the first
    // contact the high box is therefore still about 1.5 clear of the ground.
    PhysicsCollider& bottom = world.CreateCollider(Box({1, 1, 1}), false, &body, At({0, -0.5f, 0}));
    bool seen = false;
    for (int i = 0; i < 200 && !seen; ++i) {
        world.Step(kDt);
        for (const auto& e : world.events()) {
            if (e.kind != PhysicsEvent::Kind::CollisionEnter) continue;
            EXPECT_TRUE(Involves(e, ground, bottom));
            EXPECT_FALSE(e.a == &top || e.b == &top);
            seen = true;
        }
    }
    // The checks in the loop run only on an enter event, so without this one a body that never
    // landed would pass.
    EXPECT_TRUE(seen);
}

TEST(PhysicsWorld, RaycastHonoursLayerMasksTriggersAndDisabledColliders) {
    PhysicsWorld world;
    PhysicsCollider& near = world.CreateCollider(Box({2, 1, 2}), false, nullptr, At({0, 2, 0}));
    // A layer is a bit number in the ray's mask: layer 3 is matched by 1u << 3.
    near.SetLayer(3);
    PhysicsCollider& far = world.CreateCollider(Box({2, 1, 2}), false, nullptr, At({0, -0.5f, 0}));
    far.SetLayer(1);
    PhysicsCollider& trigger = world.CreateCollider(Box({2, 1, 2}), true, nullptr, At({0, 4, 0}));
    trigger.SetLayer(1);
    PhysicsRayHit hit;
    // The ray meets the trigger's top at y = 4.5, then the near box at 2.5, then the far one at 0.
    // The mask leaves out the near box; the trigger is on layer 1 too, but is passed over because
    // rays ignore triggers unless asked.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 1, hit));
    EXPECT_EQ(hit.collider, &far);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4);
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, ~0u, hit));
    EXPECT_EQ(hit.collider, &near);
    // The last argument lets the ray stop at triggers, and this one is the highest of the three.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, ~0u, hit, true));
    EXPECT_EQ(hit.collider, &trigger);
    // Too short, masked out, or disabled: nothing.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 5, 1u << 1, hit));
    // No collider is on layer 7.
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 7, hit));
    world.SetColliderEnabled(far, false);
    EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 1, hit));
}

TEST(PhysicsWorld, RaycastChecksTheLayerOfEachChildOfABody) {
    PhysicsWorld world;
    BodySettings s;
    s.kinematic = true;
    PhysicsBody& body = world.CreateBody(s, At({0, 0, 0}));
    PhysicsCollider& upper = world.CreateCollider(Box({1, 1, 1}), false, &body, At({0, 2, 0}));
    PhysicsCollider& lower = world.CreateCollider(Box({1, 1, 1}), false, &body, At({0, 0, 0}));
    upper.SetLayer(2);
    lower.SetLayer(5);
    PhysicsRayHit hit;
    // The ray goes through the upper box first. As only layer 5 is asked for, it has to pass that
    // box and go on to the lower one of the same body; one layer for the whole body could not tell
    // them apart.
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 5, hit));
    EXPECT_EQ(hit.collider, &lower);
    ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, 100, 1u << 2, hit));
    EXPECT_EQ(hit.collider, &upper);
}

TEST(PhysicsWorld, GravityReachesBodiesCreatedAfterTheChange) {
    PhysicsWorld world;
    PhysicsBody& before = world.CreateBody(BodySettings{}, At({0, 0, 0}));
    world.SetGravity({0, -75, 0});
    PhysicsBody& after = world.CreateBody(BodySettings{}, At({5, 0, 0}));
    world.CreateCollider(Sphere(0.5f), false, &after, Pose{});
    BodySettings floating;
    floating.useGravity = false;
    PhysicsBody& free = world.CreateBody(floating, At({10, 0, 0}));
    world.Step(kDt);
    // -75 x 0.02 = -1.5 after one step. The new gravity applies alike to the body made before the
    // change and the one made after it.
    EXPECT_NEAR(after.velocity().y, -75 * kDt, 1e-4);
    EXPECT_NEAR(before.velocity().y, -75 * kDt, 1e-4);
    // Exactly zero: a body without gravity gets none of it, neither when created nor from a later
    // step.
    EXPECT_EQ(free.velocity().y, 0.0f);
    // A body that was kinematic when the gravity changed falls with the new one once released.
    BodySettings held;
    held.kinematic = true;
    PhysicsBody& hanging = world.CreateBody(held, At({15, 0, 0}));
    // Set while the body is still kinematic, so it has to pick up -15, not the earlier -75, on
    // being released: -15 x 0.02 = -0.3 after one step.
    world.SetGravity({0, -15, 0});
    hanging.SetKinematic(false);
    world.Step(kDt);
    EXPECT_NEAR(hanging.velocity().y, -15 * kDt, 1e-4);
}

TEST(PhysicsWorld, ForceModesAndMass) {
    PhysicsWorld world;
    // No gravity, so the velocities below come from the forces alone.
    world.SetGravity({0, 0, 0});
    BodySettings light, heavy;
    heavy.mass = 10;
    PhysicsBody& a = world.CreateBody(light, At({0, 0, 0}));
    PhysicsBody& b = world.CreateBody(heavy, At({5, 0, 0}));
    // A velocity change ignores the mass and shows at once, before any step: both bodies read 3,
    // though one has ten times the mass.
    a.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    b.AddForce({0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_EQ(a.velocity().z, 3.0f);
    EXPECT_EQ(b.velocity().z, 3.0f);
    // An impulse is divided by the mass: 10 / 10 adds 1 to the 3 already there, again without a
    // step.
    b.AddForce({0, 0, 10}, ForceMode::Impulse);
    EXPECT_NEAR(b.velocity().z, 4.0f, 1e-6);
    // A plain force acts over the next step: velocity change = force x step / mass.
    a.AddForce({100, 0, 0}, ForceMode::Force);
    b.AddForce({100, 0, 0}, ForceMode::Force);
    world.Step(kDt);
    // 100 x 0.02 / 1 = 2 for the light body, and a tenth of that, 0.2, for the heavy one.
    EXPECT_NEAR(a.velocity().x, 100 * kDt / 1, 1e-4);
    EXPECT_NEAR(b.velocity().x, 100 * kDt / 10, 1e-4);
    // ...and only over that step.
    world.Step(kDt);
    EXPECT_NEAR(a.velocity().x, 100 * kDt, 1e-4);
    // An acceleration ignores the mass as well, but waits for the step: 5 x 0.02 = 0.1 in spite of
    // the mass of 10.
    b.AddForce({0, 5, 0}, ForceMode::Acceleration);
    world.Step(kDt);
    EXPECT_NEAR(b.velocity().y, 5 * kDt, 1e-4);
    b.SetAngularVelocity({0, 2, 0});
    EXPECT_EQ(b.angularVelocity().y, 2.0f);
}

TEST(PhysicsWorld, KinematicBodyMovedByItsPosePushesDynamicOnes) {
    PhysicsWorld world;
    world.CreateCollider(Box({40, 1, 40}), false, nullptr, At({0, -0.5f, 0}));
    BodySettings pusherSettings;
    pusherSettings.kinematic = true;
    PhysicsBody& pusher = world.CreateBody(pusherSettings, At({0, 1, -3}));
    world.CreateCollider(Box({2, 2, 1}), false, &pusher, Pose{});
    PhysicsBody& crate = world.CreateBody(BodySettings{}, At({0, 0.5f, 0}));
    world.CreateCollider(Box({1, 1, 1}), false, &crate, Pose{});
    for (int i = 0; i < 100; ++i) {
        // 0.1 a step. The pusher's front starts at z = -2.5 and the crate's back is at -0.5, so
        // they meet after about 20 moves and the other 80 push.
        pusher.SetPose(At({0, 1, -3 + 0.1f * (i + 1)}));
        world.Step(kDt);
    }
    // The pusher ends at z = 7; the crate stays ahead of it.
    EXPECT_NEAR(pusher.pose().position.z, 7.0f, 1e-4);
    // The pusher's front ends at z = 7.5 and the crate is 0.5 deep from centre to back, so a crate
    // pushed ahead is near 8 or beyond. One that was passed through would be left near 0.
    EXPECT_GT(crate.pose().position.z, 7.4f);
}

TEST(PhysicsWorld, BodyRestsOnATriangleMeshAndRaysHitIt) {
    PhysicsWorld world;
    ShapeDesc road;
    road.type = ShapeType::Mesh;
    // 10 quads of 5 units: the road lies at y = 0 from z = 0 to 50 and 4 units to each side.
    road.mesh = Ribbon(10, 8, 5);
    PhysicsCollider& ribbon = world.CreateCollider(road, false, nullptr, At({0, 0, 0}));
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 2, 10}));
    world.CreateCollider(Box({1, 0.5f, 1.5f}), false, &body, Pose{});
    for (int i = 0; i < 150; ++i) world.Step(kDt);
    // Half of the hull's height of 0.5.
    EXPECT_NEAR(body.pose().position.y, 0.25f, 0.03f);
    PhysicsRayHit hit;
    ASSERT_TRUE(world.Raycast({1, 5, 30}, {0, -1, 0}, 10, ~0u, hit));
    EXPECT_EQ(hit.collider, &ribbon);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4);
    EXPECT_FALSE(world.Raycast({0, 5, 60}, {0, -1, 0}, 10, ~0u, hit)) << "beyond the ribbon";
}

TEST(PhysicsWorld, DisabledGroundLetsABodyFallAndLeavesNoStalePairs) {
    PhysicsWorld world;
    PhysicsCollider& ground = world.CreateCollider(Box({20, 1, 20}), false, nullptr, At({0, -0.5f, 0}));
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 0.5f, 0}));
    world.CreateCollider(Box({1, 1, 1}), false, &body, Pose{});
    // The box starts with its underside on the ground, so by now the two have a contact that can
    // go stale.
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    world.SetColliderEnabled(ground, false);
    world.Step(kDt);
    EXPECT_EQ(Count(world, PhysicsEvent::Kind::CollisionExit), 0) << "a disabled collider leaves silently";
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    // A body still held by the old contact, or left asleep on it, would stay at 0.5.
    EXPECT_LT(body.pose().position.y, -1.0f);
}

TEST(PhysicsWorld, DestroyingAColliderWhileReadingEventsClearsItsEntries) {
    PhysicsWorld world;
    PhysicsCollider& a = world.CreateCollider(Box({4, 4, 4}), true, nullptr, At({0, 0, 0}));
    PhysicsBody& body = world.CreateBody(BodySettings{}, At({0, 0, 0}));
    world.CreateCollider(Sphere(0.5f), false, &body, Pose{});
    world.Step(kDt);
    // Both come from the same step, since an enter is accompanied by a stay.
    ASSERT_EQ(world.events().size(), 2u);  // enter and stay
    world.DestroyCollider(a);
    // The entries stay in the list with the pointer to the destroyed collider set to null, so a
    // loop over the events remains valid, but its readers must expect a null a or b.
    for (const auto& e : world.events()) EXPECT_TRUE(e.a == nullptr || e.b == nullptr);
    world.Step(kDt);
    // The destroyed collider leaves no exit event behind for the next step.
    EXPECT_TRUE(world.events().empty());
}

namespace {

// Six karts thrown onto a road ribbon with random speeds, recorded step by step.
std::vector<glm::vec3> RunKarts(uint32_t seed, int steps) {
    // A fresh world for every call, so nothing carries over from one run to the next.
    PhysicsWorld world;
    world.SetGravity({0, -75, 0});
    ShapeDesc road;
    road.type = ShapeType::Mesh;
    road.mesh = Ribbon(40, 12, 5);
    world.CreateCollider(road, false, nullptr, At({0, 0, 0}));
    // The same seed gives the same speeds within one build. The values drawn by the distribution
    // may differ between standard libraries, so runs are compared with each other and not with
    // stored numbers.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> speed(5, 30);
    std::vector<PhysicsBody*> karts;
    for (int i = 0; i < 6; ++i) {
        BodySettings s;
        s.neverSleep = true;
        // The karts are 1.6 apart and 1 wide, from x = -4 to 4, and each starts 0.3 higher than
        // the last, so they start clear of one another on a road 6 wide to each side.
        PhysicsBody& b = world.CreateBody(s, At({-4.0f + 1.6f * i, 1.0f + 0.3f * i, 5}));
        world.CreateCollider(Box({1, 0.6f, 1.5f}), false, &b, Pose{});
        // Braces fix the order of the two draws, sideways speed first and then forward; as plain
        // function arguments they could be drawn in either order.
        b.SetVelocity({speed(rng) * 0.1f, 0, speed(rng)});
        karts.push_back(&b);
    }
    std::vector<glm::vec3> out;
    for (int i = 0; i < steps; ++i) {
        for (PhysicsBody* b : karts) b->AddForce({0, 0, 20}, ForceMode::Acceleration);
        world.Step(kDt);
        // Six positions a step, in the order the karts were created: 300 steps give 1800 entries,
        // so two runs can be compared entry by entry.
        for (PhysicsBody* b : karts) out.push_back(b->pose().position);
    }
    return out;
}

}  // namespace

TEST(PhysicsWorld, SameInputsGiveBitIdenticalPositions) {
    const auto first = RunKarts(7, 300);
    const auto second = RunKarts(7, 300);
    ASSERT_EQ(first.size(), second.size());
    // Compares the raw bytes without tolerance, so a difference in the last bit of one coordinate
    // is enough to fail.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(glm::vec3)));
    // Another seed has to give other positions; otherwise the match above could come from a
    // simulation that ignores its inputs.
    const auto other = RunKarts(8, 300);
    EXPECT_NE(0, std::memcmp(first.data(), other.data(), first.size() * sizeof(glm::vec3)));
}

TEST(PhysicsWorld, KartSlidesOverTheSeamsOfARoadMeshWithoutHopping) {
    // A box hull, and the capsule the kart templates give a kart (lying along its heading), each resting
    // `rest` above the road.
    ShapeDesc capsule;
    // Direction 2 lays the capsule along z, so it rests on its side and its centre is one radius,
    // 0.55, above the road.
    capsule.type = ShapeType::Capsule;
    capsule.radius = 0.55f;
    capsule.height = 3.4f;
    capsule.direction = 2;
    const struct {
        ShapeDesc hull;
        float rest;
    } cases[] = {{Box({1.2f, 0.6f, 1.6f}), 0.3f}, {capsule, 0.55f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.hull.type));
        PhysicsWorld world;
        world.SetGravity({0, -75, 0});
        ShapeDesc road;
        road.type = ShapeType::Mesh;
        // 200 quads of 2.5 units make a road 500 long. At 25 units a second the kart moves 0.5 a
        // step and so crosses a seam every 5 steps.
        road.mesh = Ribbon(200, 14, 2.5f);
        world.CreateCollider(road, false, nullptr, Pose{});
        BodySettings s;
        s.neverSleep = true;
        s.freezeRotation = true;
        PhysicsBody& kart = world.CreateBody(s, At({0, c.rest + 0.01f, 5}));
        world.CreateCollider(c.hull, false, &kart, Pose{});
        float highest = 0;
        for (int i = 0; i < 400; ++i) {
            const glm::vec3 v = kart.velocity();
            // Renews the forward speed but keeps the vertical one, so gravity still acts and a
            // kick from a seam shows up as height.
            kart.SetVelocity({0, v.y, 25});
            world.Step(kDt);
            // The first 21 steps are left out, while the kart drops the last 0.01 and settles.
            if (i > 20) highest = std::max(highest, kart.pose().position.y);
        }
        // 400 steps of 0.5 lead from z = 5 to about 205. Falling well short of that would mean
        // that the seams hold the kart back.
        EXPECT_GT(kart.pose().position.z, 190.0f);
        EXPECT_LT(highest, c.rest + 0.02f);
    }
}
