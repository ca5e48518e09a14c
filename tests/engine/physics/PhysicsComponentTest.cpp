/*
 * Drives rigidbodies, colliders and triggers through whole runtime frames and checks the resulting
 * transforms, notifications and raycasts. A test builds a scene from game objects, advances it
 * with Steps, then reads positions or the counts kept by listener components attached to those
 * objects. Position changes made on a transform reach the physics world at a step, so the tests
 * step between moving something and checking where it went. The two scene-running functions
 * outside the fixture reset the runtime themselves and return raw floats, so that separate runs
 * can be compared bit for bit.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/RuntimeFixture.h"

using namespace engine;

namespace {

// Counts the notifications its object receives and remembers the last other side.
class Listener : public Component {
public:
    // Running totals since the component was added; nothing resets them, so a later assertion in
    // the same test includes the earlier steps.
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0, collisionEnters = 0, collisionExits = 0;
    // Copied from the other side on collision enter only; trigger notifications leave it as it
    // was.
    std::string lastTag;
    // Set by both kinds of enter and not cleared on exit or when the other side is destroyed, so
    // compare the address but don't dereference it after a destruction.
    Collider* lastOther = nullptr;
    std::function<void(Collider&)> onTriggerEnter;
    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        lastOther = &other;
        // The hook runs last because it may destroy the other object or deactivate this one; the
        // count and the pointer are recorded by then. An empty std::function throws when called,
        // hence the check.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider&) override { ++triggerStays; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
    void OnCollisionEnter(const Collision& c) override {
        ++collisionEnters;
        lastTag = c.gameObject().tag();
        lastOther = c.collider;
    }
    void OnCollisionExit(const Collision&) override { ++collisionExits; }
};

// The initialiser does the work: it registers the type during static initialisation, before a test
// adds the component.
const bool registered = TypeRegistry::Register<Listener>("PhysicsTestListener", 0);

// Components that each take one notification only; the second takes its from the type it derives from.
class StayCounter : public Component {
public:
    int stays = 0;
    void OnTriggerStay(Collider&) override { ++stays; }
};
// Declares no override of its own, so a dispatcher that looked only at the members of the
// component's exact class would skip it.
class InheritedStayCounter : public StayCounter {};
class CollisionExitCounter : public Component {
public:
    int exits = 0;
    void OnCollisionExit(const Collision&) override { ++exits; }
};

class PhysicsComponents : public testsupport::RuntimeFixture {
protected:
    // One fixed step per frame.
    void Steps(int n) { Frames(n, Time::kFixedDeltaTime); }

    // The box is one unit thick and centred at -0.5, which puts its top at y = 0. The resting
    // heights expected in the tests are measured from there.
    GameObject& Ground(const std::string& tag = "Untagged") {
        GameObject& g = GameObject::Create("ground");
        g.SetTag(tag);
        g.transform().SetPosition({0, -0.5f, 0});
        g.AddComponent<BoxCollider>().SetSize({40, 1, 40});
        return g;
    }
    // The collider keeps its default size of one unit a side, so a crate lying flat on the ground
    // has its centre at 0.5.
    GameObject& Crate(Vec3 at) {
        GameObject& c = GameObject::Create("crate");
        c.transform().SetPosition(at);
        c.AddComponent<Rigidbody>();
        c.AddComponent<BoxCollider>();
        return c;
    }
};

}  // namespace

TEST_F(PhysicsComponents, BoxFallsOnGroundRestsAndItsTransformFollows) {
    Ground("Floor");
    GameObject& crate = Crate({0, 5, 0});
    auto& probe = crate.AddComponent<Listener>();
    // The centre has to drop from 5 to 0.5; the rest of the 200 steps lets it settle within the
    // tolerance.
    Steps(200);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // A lasting contact is entered once. Contact that broke and re-formed while the crate settles
    // would raise this count and the exit count below.
    EXPECT_EQ(probe.collisionEnters, 1);
    EXPECT_EQ(probe.lastTag, "Floor");
    EXPECT_EQ(probe.collisionExits, 0);
    // Moving the transform by hand moves the body.
    crate.transform().SetPosition({3, 5, 0});
    // One step both takes up the new position and simulates from it: x arrives at 3, gravity
    // already pulls y under 5, and losing the ground is reported in that same step.
    Steps(1);
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->position().x, 3.0f, 1e-4);
    EXPECT_LT(crate.transform().position().y, 5.0f);
    EXPECT_EQ(probe.collisionExits, 1);
}

TEST_F(PhysicsComponents, ChildColliderContactReachesTheRootBodysObject) {
    GameObject& ground = Ground("Props");
    GameObject& kart = GameObject::Create("kart");
    kart.transform().SetPosition({0, 3, 0});
    auto& body = kart.AddComponent<Rigidbody>();
    auto& rootProbe = kart.AddComponent<Listener>();
    GameObject& hull = GameObject::Create("hull", &kart.transform());
    hull.transform().SetLocalPosition({0, 0.5f, 0});
    auto& hullCollider = hull.AddComponent<BoxCollider>();
    // The link to the body is made while the collider is being added; no step is needed first.
    EXPECT_EQ(hullCollider.attachedRigidbody(), &body);
    Steps(150);
    // The root has no collider of its own, so this count can only come from the hull's contact,
    // passed on to the object that holds the body.
    EXPECT_EQ(rootProbe.collisionEnters, 1);
    EXPECT_EQ(rootProbe.lastTag, "Props");
    EXPECT_EQ(rootProbe.lastOther, ground.GetComponent<BoxCollider>());
    // The hull's bottom rests on the ground: the root sits half a unit lower than the hull's centre.
    EXPECT_NEAR(kart.transform().position().y, 0.0f, 0.02f);
}

TEST_F(PhysicsComponents, TriggerStayEveryStepAndEnterExitOnBothSides) {
    GameObject& zone = GameObject::Create("zone");
    auto& zoneCollider = zone.AddComponent<BoxCollider>();
    zoneCollider.SetSize({4, 4, 4});
    zoneCollider.SetTrigger(true);
    auto& zoneProbe = zone.AddComponent<Listener>();
    GameObject& ball = GameObject::Create("ball");
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    ball.AddComponent<SphereCollider>();
    auto& ballProbe = ball.AddComponent<Listener>();
    Steps(40);
    EXPECT_EQ(zoneProbe.triggerEnters, 1);
    // The step that reports the enter reports a stay too, so 40 steps give 40 stays, not 39.
    EXPECT_EQ(zoneProbe.triggerStays, 40);
    EXPECT_EQ(ballProbe.triggerStays, 40);
    EXPECT_EQ(ballProbe.lastOther, &zoneCollider);
    ball.transform().SetPosition({10, 0, 0});
    Steps(5);
    EXPECT_EQ(zoneProbe.triggerExits, 1);
    EXPECT_EQ(ballProbe.triggerExits, 1);
    // Still 40 after five more steps: the step that reports the exit adds no stay.
    EXPECT_EQ(zoneProbe.triggerStays, 40);
}

TEST_F(PhysicsComponents, ListenersMayDestroyOrDeactivateWhatTheyTouch) {
    // Two overlapping triggers; the first to hear of the ball destroys it at once.
    GameObject& a = GameObject::Create("a");
    a.AddComponent<BoxCollider>().SetTrigger(true);
    auto& probeA = a.AddComponent<Listener>();
    GameObject& b = GameObject::Create("b");
    b.AddComponent<BoxCollider>().SetTrigger(true);
    auto& probeB = b.AddComponent<Listener>();
    GameObject& ball = GameObject::Create("ball");
    ball.AddComponent<Rigidbody>().SetUseGravity(false);
    ball.AddComponent<SphereCollider>();
    // Destroys the ball in the middle of the dispatch, while a notification for the other trigger
    // may still be pending for the same ball.
    auto kill = [&](Collider& other) { DestroyImmediate(other.gameObject()); };
    probeA.onTriggerEnter = kill;
    probeB.onTriggerEnter = kill;
    Steps(3);
    // The sum is tested because either trigger may hear first. Whichever does, the other must not
    // be handed the destroyed ball, and neither gets a stay, even in the step of the enter.
    EXPECT_EQ(probeA.triggerEnters + probeB.triggerEnters, 1);
    EXPECT_EQ(probeA.triggerStays + probeB.triggerStays, 0);

    // A listener that deactivates its own object stops hearing at once.
    GameObject& c = GameObject::Create("c");
    // Twenty units away, clear of the first two triggers, which are still in the scene.
    c.transform().SetPosition({20, 0, 0});
    c.AddComponent<BoxCollider>().SetTrigger(true);
    auto& probeC = c.AddComponent<Listener>();
    // Sits on the same object after the first listener, so its turn comes once the object is
    // already inactive and it must hear nothing.
    auto& second = c.AddComponent<Listener>();
    probeC.onTriggerEnter = [&](Collider&) { c.SetActive(false); };
    GameObject& ball2 = GameObject::Create("ball2");
    ball2.transform().SetPosition({20, 0, 0});
    ball2.AddComponent<Rigidbody>().SetUseGravity(false);
    ball2.AddComponent<SphereCollider>();
    Steps(3);
    EXPECT_EQ(probeC.triggerEnters, 1);
    EXPECT_EQ(second.triggerEnters, 0);
    EXPECT_EQ(probeC.triggerStays, 0);
}

TEST_F(PhysicsComponents, WorldGravityReachesBodiesCreatedLaterAndSurvivesTheirScenes) {
    EXPECT_EQ(Physics::gravity(), Physics::kDefaultGravity);
    // Set before this test makes a body, so the value has to be kept somewhere that doesn't depend
    // on one existing.
    Physics::SetGravity({0, -15, 0});
    GameObject& crate = Crate({0, 10, 0});
    Steps(1);
    // A body starting from rest gains gravity times the step length in one step, so a single step
    // shows which gravity it was given.
    EXPECT_NEAR(crate.GetComponent<Rigidbody>()->velocity().y, -15 * Time::kFixedDeltaTime, 1e-4);
    // The world is dropped with its last body; the gravity stays.
    DestroyImmediate(crate);
    EXPECT_FALSE(PhysicsSystem::Get().hasWorld());
    GameObject& next = Crate({0, 10, 0});
    Steps(1);
    EXPECT_NEAR(next.GetComponent<Rigidbody>()->velocity().y, -15 * Time::kFixedDeltaTime, 1e-4);
}

TEST_F(PhysicsComponents, KinematicSwitchHoldsTheBodyAndReleasesItWithItsCollidersIntact) {
    Ground();
    GameObject& crate = Crate({0, 10, 0});
    auto& rb = *crate.GetComponent<Rigidbody>();
    rb.SetKinematic(true);
    Steps(20);
    // Exact equality is intended: a kinematic body isn't integrated, so not even a rounding
    // difference may appear.
    EXPECT_EQ(crate.transform().position().y, 10.0f);
    // A kinematic body follows its transform.
    crate.transform().SetPosition({0, 4, 0});
    Steps(1);
    EXPECT_EQ(rb.position().y, 4.0f);
    // Released, it falls from rest: the motion it was given by hand does not carry over.
    rb.SetKinematic(false);
    // The move from 10 to 4 was made within one step, which read as a velocity would be six units
    // per step downwards. None of that may be left on release.
    EXPECT_EQ(rb.velocity(), Vec3(0.0f));
    Steps(100);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsComponents, RaycastAgainstNamedLayers) {
    LayerMask::SetLayerName(8, "Ground");
    LayerMask::SetLayerName(9, "Props");
    GameObject& ground = Ground();
    ground.SetLayer(LayerMask::NameToLayer("Ground"));
    GameObject& crate = Crate({0, 2, 0});
    crate.SetLayer(LayerMask::NameToLayer("Props"));
    RaycastHit hit;
    // The crate's top at 2.5 is in the ray's way, but its layer isn't in the mask, so the ray goes
    // on to the ground at 0 and the distance is 10.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, LayerMask::GetMask({"Ground"})));
    EXPECT_EQ(hit.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4);
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, LayerMask::GetMask({"Ground", "Props"})));
    EXPECT_EQ(hit.rigidbody, crate.GetComponent<Rigidbody>());
    EXPECT_EQ(hit.transform(), &crate.transform());
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::GetMask({"Nothing"})));
    // A disabled collider is not there.
    ground.GetComponent<BoxCollider>()->SetEnabled(false);
    // No step lies between the disabling and this cast, so switching a collider off must take
    // effect at once.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, LayerMask::GetMask({"Ground"})));
    LayerMask::SetLayerName(8, "");
    LayerMask::SetLayerName(9, "");
}

namespace {

// Returns the six positions after each step, step by step and in kart order within a step, so 200
// steps give 1200 entries. The reset gives each run the same empty start and invalidates objects
// made before the call.
std::vector<Vec3> RunScene(int steps) {
    Runtime::Get().Reset();
    GameObject& ground = GameObject::Create("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().SetSize({60, 1, 60});
    std::vector<GameObject*> karts;
    for (int i = 0; i < 6; ++i) {
        GameObject& k = GameObject::Create("kart");
        k.transform().SetPosition({-5.0f + 2.0f * i, 1.0f + 0.25f * i, 0});
        k.transform().SetEulerAngles({0, 10.0f * i, 0});
        auto& rb = k.AddComponent<Rigidbody>();
        rb.SetNeverSleep(true);
        k.AddComponent<BoxCollider>().SetSize({1, 0.6f, 1.5f});
        karts.push_back(&k);
    }
    std::vector<Vec3> out;
    for (int s = 0; s < steps; ++s) {
        for (GameObject* k : karts) {
            auto* rb = k->GetComponent<Rigidbody>();
            const Vec3 f = k->transform().forward() * 12.0f;
            // Only the horizontal part is driven. Keeping the current y leaves falling and ground
            // contact to the solver instead of cancelling them at each step.
            rb->SetVelocity({f.x, rb->velocity().y, f.z});
        }
        Runtime::Get().Frame(Time::kFixedDeltaTime);
        for (GameObject* k : karts) out.push_back(k->transform().position());
    }
    return out;
}

}  // namespace

TEST_F(PhysicsComponents, SameRunTwiceGivesBitIdenticalPositions) {
    const auto first = RunScene(200);
    const auto second = RunScene(200);
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes, which is stricter than ==: 0.0 and -0.0 count as different here. The size
    // check above keeps the read within both vectors.
    EXPECT_EQ(0, std::memcmp(first.data(), second.data(), first.size() * sizeof(Vec3)));
}

TEST_F(PhysicsComponents, ScaleAndLayerOfAMovingBodysOwnColliderReachTheWorld) {
    Ground();
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({0, 2, 0});
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.SetNeverSleep(true);
    rb.SetFreezeRotation(true);
    ball.AddComponent<SphereCollider>();
    Steps(100);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);
    // The body moves at every step; a larger scale still makes a larger ball, which rises to rest on it.
    ball.transform().SetLocalScale(Vec3(2.0f));
    Steps(100);
    // Doubling the scale takes the radius from 0.5 to 1, and the resting centre rises with it.
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.02f);
    ball.SetLayer(9);
    Steps(1);
    RaycastHit hit;
    // The mask holds layer 9 alone, so the hit proves the new layer reached the world. The ball's
    // top is at 1 + 1 = 2, while the ground would give 0.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20, 1u << 9));
    EXPECT_EQ(hit.rigidbody, &rb);
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);
}

TEST_F(PhysicsComponents, BodyAddedAboveCollidersTakesThemAndGivesThemBackWhenItLeaves) {
    Ground();
    GameObject& cart = GameObject::Create("cart");
    cart.transform().SetPosition({0, 3, 0});
    GameObject& hull = GameObject::Create("hull", &cart.transform());
    hull.transform().SetLocalPosition({0, 0.5f, 0});
    auto& hullCollider = hull.AddComponent<BoxCollider>();
    GameObject& bumper = GameObject::Create("bumper", &cart.transform());
    bumper.transform().SetLocalPosition({0, 0.5f, 3});
    auto& bumperCollider = bumper.AddComponent<BoxCollider>();
    GameObject& post = GameObject::Create("post");
    post.transform().SetPosition({10, 0.5f, 0});
    auto& postCollider = post.AddComponent<BoxCollider>();
    Steps(5);
    EXPECT_EQ(hullCollider.attachedRigidbody(), nullptr);
    EXPECT_EQ(cart.transform().position().y, 3.0f);
    auto& body = cart.AddComponent<Rigidbody>();
    // Adding a body takes over colliders already present below it, at once; the post, outside this
    // hierarchy, stays unattached.
    EXPECT_EQ(hullCollider.attachedRigidbody(), &body);
    EXPECT_EQ(postCollider.attachedRigidbody(), nullptr);
    Steps(150);
    // It fell with its hull and rests on it.
    EXPECT_NEAR(cart.transform().position().y, 0.0f, 0.02f);
    EXPECT_EQ(bumperCollider.attachedRigidbody(), &body);
    // Taken from under the body and the body leaving before the next step: neither moves with it any more.
    bumper.transform().SetParent(nullptr);
    // The bumper is no longer a child of the cart, so a release that walked only the cart's
    // children would leave it tied to the disabled body.
    body.SetEnabled(false);
    EXPECT_EQ(hullCollider.attachedRigidbody(), nullptr);
    EXPECT_EQ(bumperCollider.attachedRigidbody(), nullptr);
    Steps(5);
    // The hull stands where the body left it.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &hullCollider);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.y, 1.0f, 0.03f);
}

TEST_F(PhysicsComponents, StandingCollidersTakeTheirTransformsMovesAtTheNextStep) {
    // A post moved through its parent; two colliders on one object, one of which is switched off after the
    // move; a collider moved and destroyed before the step.
    GameObject& base = GameObject::Create("base");
    GameObject& post = GameObject::Create("post", &base.transform());
    auto& postCollider = post.AddComponent<BoxCollider>();
    GameObject& pair = GameObject::Create("pair");
    pair.transform().SetPosition({20, 0, 0});
    auto& kept = pair.AddComponent<BoxCollider>();
    auto& switchedOff = pair.AddComponent<SphereCollider>();
    // Larger than the box's half height of 0.5, so a downward ray meets the sphere first whenever
    // both are present. This is how the casts below tell which of the two is there.
    switchedOff.SetRadius(0.8f);
    GameObject& gone = GameObject::Create("gone");
    gone.transform().SetPosition({0, 0, -7});
    gone.AddComponent<BoxCollider>();
    Steps(1);
    base.transform().SetPosition({5, 0, 0});
    pair.transform().SetPosition({-5, 0, 0});
    // Switched off with its move still pending; applying that move at the step must not bring it
    // back into the world.
    switchedOff.SetEnabled(false);
    gone.transform().SetPosition({0, 0, 7});
    // Destroyed with a move pending, so the next step must not touch the collider any more.
    DestroyImmediate(gone);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20)) << "moves wait for the step";
    EXPECT_EQ(hit.collider, &postCollider);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({5, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &postCollider);
    ASSERT_TRUE(Physics::Raycast({-5, 10, 0}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &kept);
    // In order: where the post stood, where the pair stood, where the destroyed object was moved
    // to, and where it stood before.
    for (Vec3 empty : {Vec3{0, 10, 0}, Vec3{20, 10, 0}, Vec3{0, 10, 7}, Vec3{0, 10, -7}})
        EXPECT_FALSE(Physics::Raycast(empty, {0, -1, 0}, 20)) << empty.x << " " << empty.z;
    // Switched on again where its object now stands, and moved with it from there.
    switchedOff.SetEnabled(true);
    pair.transform().SetPosition({-5, 0, 4});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({-5, 10, 4}, {0, -1, 0}, hit, 20));
    EXPECT_EQ(hit.collider, &switchedOff) << "the sphere's top stands above the box's";
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {0, -1, 0}, 20));
}

namespace {

// Where a crate lands on four standing tiles moved in under it in one step, moved in the order given (by
// their index). Its contacts with the tiles are solved in the order the broadphase met the pairs.
std::vector<float> LandingOnTilesMovedInOrder(const std::vector<int>& moveOrder) {
    Runtime::Get().Reset();
    std::vector<GameObject*> tiles;
    for (int i = 0; i < 4; ++i) {
        GameObject& t = GameObject::Create("tile " + std::to_string(i));
        // Parked at x = 40 to 55, well away from the crate, so no tile touches it before the move.
        t.transform().SetPosition({40.0f + 5.0f * i, 0, 0});
        // Tops at 0.5, 0.55, 0.6 and 0.65: with uneven supports and a tilted crate, the landing
        // depends on how the contacts are solved.
        t.AddComponent<BoxCollider>().SetSize({1.0f, 1.0f + 0.1f * i, 1.0f});
        tiles.push_back(&t);
    }
    GameObject& crate = GameObject::Create("crate");
    crate.transform().SetPosition({0, 1.5f, 0});
    crate.transform().SetEulerAngles({3, 20, 5});
    crate.AddComponent<Rigidbody>().SetNeverSleep(true);
    crate.AddComponent<BoxCollider>().SetSize({1.6f, 0.5f, 1.6f});
    // Puts the tiles into the world at their parking places first, so that what follows is a move
    // of standing colliders.
    Runtime::Get().Frame(Time::kFixedDeltaTime);
    // The target depends on the tile's index, not on its turn: tile 2 goes to x = -0.55, z = 0.55
    // in whichever order. The final layout is therefore the same, and the 1.6-wide crate spans all
    // four.
    for (int i : moveOrder) tiles[i]->transform().SetPosition({i % 2 ? 0.55f : -0.55f, 0, i / 2 ? 0.55f : -0.55f});
    for (int s = 0; s < 60; ++s) Runtime::Get().Frame(Time::kFixedDeltaTime);
    const Vec3 p = crate.transform().position();
    const Quat q = crate.transform().rotation();
    return {p.x, p.y, p.z, q.w, q.x, q.y, q.z};
}

}  // namespace

TEST_F(PhysicsComponents, StandingCollidersMovedInOneStepGiveTheSameContactsWhateverOrderTheyMovedIn) {
    const std::vector<float> inOrder = LandingOnTilesMovedInOrder({0, 1, 2, 3});
    // Index 1 is the height. Without this check, a crate that fell past the tiles in each run
    // could still compare equal.
    EXPECT_GT(inOrder[1], 0.5f) << "the crate rests on the tiles";
    for (const std::vector<int>& order : {std::vector<int>{3, 2, 1, 0}, {2, 0, 3, 1}, {1, 3, 0, 2}}) {
        const std::vector<float> landing = LandingOnTilesMovedInOrder(order);
        EXPECT_EQ(0, std::memcmp(landing.data(), inOrder.data(), inOrder.size() * sizeof(float)))
            << order[0] << order[1] << order[2] << order[3];
    }
}

TEST_F(PhysicsComponents, NotificationsReachComponentsThatTakeOnlyThatOne) {
    Ground();
    GameObject& zone = GameObject::Create("zone");
    auto& zoneCollider = zone.AddComponent<BoxCollider>();
    zoneCollider.SetSize({6, 6, 6});
    zoneCollider.SetTrigger(true);
    GameObject& ball = GameObject::Create("ball");
    ball.transform().SetPosition({0, 1, 0});
    ball.AddComponent<Rigidbody>().SetNeverSleep(true);
    ball.AddComponent<SphereCollider>();
    auto& stays = ball.AddComponent<StayCounter>();
    auto& inherited = ball.AddComponent<InheritedStayCounter>();
    auto& exits = ball.AddComponent<CollisionExitCounter>();
    Steps(60);
    // The ball starts inside the zone, which reaches to y = 3, and stays there as it settles on
    // the ground, so each of the 60 steps counts.
    EXPECT_EQ(stays.stays, 60);
    EXPECT_EQ(inherited.stays, 60);
    EXPECT_EQ(exits.exits, 0);
    // Lifted off the ground and out of the zone.
    ball.transform().SetPosition({0, 20, 0});
    Steps(1);
    // The same step ends both the ground contact and the overlap: one collision exit, and no
    // further stay.
    EXPECT_EQ(exits.exits, 1);
    EXPECT_EQ(stays.stays, 60);
}
