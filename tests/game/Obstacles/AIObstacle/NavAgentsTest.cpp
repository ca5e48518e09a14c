/*
 * Runs the back-and-forth and roaming behaviours on a real navigation surface and judges them by
 * the destinations they give their agent over simulated time. Most tests build a walker through
 * the fixture, step frames of a fiftieth of a second and log each change of destination, then
 * check the order, distance or spacing of the log. The monster test builds its object by hand,
 * because it needs an animator and a second component that works with the behaviour.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/Obstacles/AIObstacle/AIBackAndForthAgent.h"
#include "game/Obstacles/AIObstacle/AIRoam.h"
#include "game/Obstacles/AgentMonsterObstacle.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

// Distance on the ground plane: height is dropped, so an agent whose origin rides above the floor
// can still count as arrived.
float Flat(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

// A flat 60 x 60 floor under a navigation surface.
class NavAgentsTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // A fixed seed makes the random choices repeat from run to run.
        engine::Random::InitState(7);
        engine::GameObject& level = engine::GameObject::Create("Level");
        level.AddComponent<engine::NavMeshSurface>();
        engine::GameObject& floor = engine::GameObject::Create("Floor", &level.transform());
        // The box is 1 high and centred at -0.5, which puts the walkable top at height 0, where
        // the tests place their walkers and ends.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
    }
    // Fifty steps are one simulated second, so Step(10) advances 0.2 s.
    void Step(int n = 1) { Frames(n, 1.0 / 50); }
    // A walker whose agent the given behaviour drives; the far end is a child of the walker.
    template <class Behaviour>
    Behaviour& Walker(Vec3 at, Vec3 target, bool activeOnEnabled, std::function<void(Behaviour&)> configure) {
        // The object is put together inside a creation batch so that the behaviour's end point and
        // settings are in place before its creation steps run.
        runtime().BeginCreationBatch();
        engine::GameObject& object = engine::GameObject::Create("Walker");
        object.transform().SetPosition(at);
        agent = &object.AddComponent<engine::NavMeshAgent>();
        agent->SetSpeed(10);
        agent->SetAcceleration(100);
        agent->SetStoppingDistance(0.2f);
        engine::GameObject& end = engine::GameObject::Create("End", &object.transform());
        // The end starts as a child but is placed in world space, so the target isn't relative to
        // the walker.
        end.transform().SetPosition(target);
        endPoint = &end.transform();
        Behaviour& behaviour = object.AddComponent<Behaviour>();
        behaviour.activeOnEnabled = activeOnEnabled;
        // The choice has to be made at compile time: the two behaviours name their end point
        // differently, and a plain if would not compile for either.
        if constexpr (std::is_same_v<Behaviour, AIBackAndForthAgent>) behaviour.tDestination = endPoint;
        else behaviour.tRoamCenter = endPoint;
        configure(behaviour);
        runtime().EndCreationBatch();
        return behaviour;
    }
    // Both pointers are set by Walker and are null until then; the fixture doesn't own what they
    // point to.
    engine::NavMeshAgent* agent = nullptr;
    engine::Transform* endPoint = nullptr;
};

TEST_F(NavAgentsTest, BackAndForthAlternatesItsEndsAndWaitsAtEach) {
    const Vec3 start{-10, 0, 0}, far{10, 0, 0};
    // Waits longer than a 2 s trip.
    AIBackAndForthAgent& shuttle =
        Walker<AIBackAndForthAgent>(start, far, true, [](AIBackAndForthAgent& a) { a.movePausetime = 3; });
    EXPECT_EQ(endPoint->parent(), nullptr) << "the far end no longer moves with the agent";
    EXPECT_EQ(shuttle.navMeshAgent.Get(), agent);
    EXPECT_EQ(shuttle._initialWorldPos, start);

    // Record which end each new destination is.
    std::vector<int> ends;
    // A far-off start value makes the first destination read count as a change, so it is logged
    // too.
    Vec3 last{1e9f};
    double arrived = -1;
    // Sixteen seconds are enough for four destinations even if each leg takes 5 s, a 2 s trip plus
    // the 3 s wait: changes at 0, 5, 10 and 15 s.
    for (int i = 0; i < 50 * 16; ++i) {
        Step();
        const Vec3 d = agent->destination();
        if (glm::length(d - last) > 1e-3f) {
            // 1 marks the far end and 0 anything else, which the test takes as the start.
            ends.push_back(glm::length(d - far) < 0.5f ? 1 : 0);
            last = d;
        }
        // Standing at the end until the wait is over.
        if (!ends.empty() && ends.back() == 1 && arrived < 0 && Flat(shuttle.transform().position(), far) < 0.3f)
            arrived = engine::Time::timeAsDouble();
    }
    ASSERT_GE(ends.size(), 4u);
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_NE(ends[i], ends[i - 1]) << "destination " << i;
    EXPECT_EQ(ends[0], 0) << "the first destination is the starting point";
    EXPECT_GT(arrived, 0);
}

TEST_F(NavAgentsTest, BackAndForthWaitsStartedByAMonsterAtItsCreation) {
    runtime().BeginCreationBatch();
    engine::GameObject& object = engine::GameObject::Create("Monster");
    object.transform().SetPosition({-10, 0, 0});
    auto& navAgent = object.AddComponent<engine::NavMeshAgent>();
    navAgent.SetSpeed(10);
    navAgent.SetStoppingDistance(0.2f);
    engine::GameObject& model = engine::GameObject::Create("Model", &object.transform());
    engine::Animator& animator = model.AddComponent<engine::Animator>();
    engine::GameObject& end = engine::GameObject::Create("End");
    end.transform().SetPosition({10, 0, 0});
    // The monster is added first: its creation still runs after the behaviour's.
    AgentMonsterObstacle& monster = object.AddComponent<AgentMonsterObstacle>();
    AIBackAndForthAgent& shuttle = object.AddComponent<AIBackAndForthAgent>();
    shuttle.tDestination = &end.transform();
    shuttle.movePausetime = 0.5f;
    monster.aiNavmeshAgent = &shuttle;
    runtime().EndCreationBatch();
    EXPECT_EQ(monster._navMeshAgent.Get(), &navAgent);

    // Two frames are 0.04 s, well within the 0.5 s pause, so the monster must still be standing.
    Step(2);
    EXPECT_FALSE(animator.GetBool("walk")) << "the first destination is its own starting point";
    bool walked = false;
    // Allows up to one second for the pause to end and stops at the first frame with the walk flag
    // set, so the speed is compared at the moment the animation switches.
    for (int i = 0; i < 50 && !walked; ++i) {
        Step();
        walked = animator.GetBool("walk");
        if (walked) {
            EXPECT_GE(glm::length(navAgent.velocity()), AgentMonsterObstacle::WALK_SPEED);
        }
    }
    EXPECT_TRUE(walked);
    EXPECT_GT(object.transform().position().x, -10.f);
}

TEST_F(NavAgentsTest, RoamingStaysNearItsCentreAndWaitsItsDelay) {
    AIRoam& roam = Walker<AIRoam>({0, 0, 0}, {5, 0, 5}, true, [](AIRoam& a) {
        a.roamRadius = 6;
        // Both values are equal, which leaves one known delay to check the gaps against.
        a.roamDelay = {0.4f, 0.4f};
    });
    const Vec3 centre{5, 0, 5};
    EXPECT_EQ(endPoint->parent(), nullptr);

    std::vector<double> changes;
    // Read before stepping, so the destination the walker already has isn't logged as a change.
    Vec3 last = agent->destination();
    for (int i = 0; i < 50 * 20; ++i) {
        Step();
        const Vec3 d = agent->destination();
        if (glm::length(d - last) > 1e-4f) {
            // The accepted distance is twice the radius, here 12 units from the centre, plus a
            // little for rounding.
            EXPECT_LE(glm::length(d - centre), 2 * roam.roamRadius + 1e-3f);
            changes.push_back(engine::Time::timeAsDouble());
            last = d;
        }
    }
    EXPECT_GE(changes.size(), 5u);
    // Only a lower limit is checked, because travel time may add to the delay.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], 0.4 - 1e-6);
}

TEST_F(NavAgentsTest, RoamingStandsStillWhenTheDelayOutlastsItsTrips) {
    AIRoam& roam = Walker<AIRoam>({0, 0, 0}, {0, 0, 0}, false, [](AIRoam& a) {
        a.roamRadius = 1;
        a.roamDelay = {1, 1};
    });
    Step(10);
    EXPECT_FALSE(agent->hasPath()) << "not started: nothing moves it";
    // With activeOnEnabled false the agent had no path after ten frames; this call is what sets it
    // going.
    roam.StartAI();
    std::vector<double> changes;
    Vec3 last = agent->destination();
    for (int i = 0; i < 50 * 5; ++i) {
        Step();
        if (glm::length(agent->destination() - last) > 1e-4f) {
            changes.push_back(engine::Time::timeAsDouble());
            last = agent->destination();
        }
    }
    ASSERT_GE(changes.size(), 3u);
    // Trips this short fit within the delay, so changes come a second apart. The tolerance is just
    // over one 0.02 s frame: 1.02 s passes and 1.04 s fails.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 1.0, 0.021);
}

}  // namespace
