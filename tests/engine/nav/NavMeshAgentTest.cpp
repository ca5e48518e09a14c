/*
 * Runs navigation agents as components on a small level and checks where they walk, stand or
 * refuse to go. BuildLevel creates the colliders and the surface first; a test then places an
 * object, adds an agent and sets a destination. Frames steps the engine, and the result is read
 * from both the agent and the object's transform, which have to agree. Paths and placement are
 * also queried with no frame in between, so they must be ready at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshArea.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "support/RuntimeFixture.h"

using namespace engine;

namespace {

class NavComponents : public testsupport::RuntimeFixture {
protected:
    // A floor with a wall across its middle (x in [-0.5, 0.5], z in [-5, 5]), both colliders of one surface.
    void BuildLevel() {
        GameObject& level = GameObject::Create("level");
        level.AddComponent<NavMeshSurface>();
        GameObject& floor = GameObject::Create("floor", &level.transform());
        // A box 1 high centred at -0.5 has its top at y = 0, the height at which the agents are
        // placed. The wall, 3 high and centred at 1.5, stands on that plane.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        GameObject& wall = GameObject::Create("wall", &level.transform());
        wall.transform().SetPosition({0, 1.5f, 0});
        wall.AddComponent<BoxCollider>().SetSize({1, 3, 10});
        wall.AddComponent<NavMeshArea>();
    }
};

}  // namespace

TEST_F(NavComponents, AgentWalksAroundTheWallToItsStoppingDistance) {
    BuildLevel();
    GameObject& monster = GameObject::Create("monster");
    monster.transform().SetPosition({-6, 0, 0});
    auto& agent = monster.AddComponent<NavMeshAgent>();
    agent.SetStoppingDistance(0.5f);
    agent.SetSpeed(5);
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    // Even hugging the wall's corners the way is about 7.4 + 1 + 7.4 = 15.9 units, against 12
    // straight through it.
    EXPECT_GT(agent.remainingDistance(), 15.0f) << "planned round the wall at once";
    bool moved = false;
    // The limit of 900 frames is 15 simulated seconds; about 16 units at speed 5 need little more
    // than 3, so an agent that is stuck fails the checks below instead of looping on.
    for (int i = 0; i < 60 * 15 && agent.remainingDistance() > agent.stoppingDistance(); ++i) {
        Frames(1, 1.0 / 60);
        const Vec3 p = monster.transform().position();
        ASSERT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 5.0f) << "inside the wall at frame " << i;
        // Remembered over the whole walk, as the agent may already stand still when the loop ends.
        moved = moved || glm::length(agent.velocity()) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_LE(agent.remainingDistance(), 0.5f);
    EXPECT_LE(glm::length(monster.transform().position() - Vec3(6, 0, 0)), 0.6f);
    // It faces the way it walked: roughly towards +X at the end.
    EXPECT_GT(monster.transform().forward().x, 0.5f);
}

TEST_F(NavComponents, SamplePositionOnTheSceneMesh) {
    BuildLevel();
    NavMeshHit hit;
    // The last argument is a mask of areas: 1 is bit 0, so area 0. The floor lies 2 below the
    // point, within the distance of 3.
    ASSERT_TRUE(Navigation::SamplePosition({4, 2, 4}, hit, 3, 1));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_FALSE(Navigation::SamplePosition({4, 2, 4}, hit, 3, 1 << 3)) << "no area 3 in the level";
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavComponents, MovingTheObjectByHandPutsTheAgentThere) {
    BuildLevel();
    GameObject& monster = GameObject::Create("monster");
    monster.transform().SetPosition({-6, 0, -8});
    auto& agent = monster.AddComponent<NavMeshAgent>();
    // Lets the agent take its place at the old position first, so that the jump afterwards is a
    // real change for it.
    Frames(2, 1.0 / 60);
    monster.transform().SetPosition({6, 0, -8});
    Frames(1, 1.0 / 60);
    ASSERT_TRUE(agent.SetDestination({6, 0, -6}));
    // From z = -8 to z = -6 is 2 units. An agent still planning from x = -6 would report more than
    // 12.
    EXPECT_NEAR(agent.remainingDistance(), 2.0f, 0.1f);
}

TEST_F(NavComponents, AnAgentOffTheMeshIsToldOnceAndStaysStill) {
    BuildLevel();
    GameObject& stray = GameObject::Create("stray");
    stray.transform().SetPosition({60, 0, 0});
    auto& agent = stray.AddComponent<NavMeshAgent>();
    EXPECT_FALSE(agent.SetDestination({6, 0, 0}));
    // The floor ends at x = 10, far from this object. The refused destination and 30 frames
    // together may log the warning only once.
    Frames(30);
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_EQ(stray.transform().position(), Vec3(60, 0, 0));
    EXPECT_EQ(log.Count("[Nav] stray is off the navigation mesh and stays still", LogLevel::Warning), 1);
}

TEST_F(NavComponents, AgentsAddedBeyondTheCrowdsFirstRoomAllGetAPlaceAndKeepTheirWay) {
    BuildLevel();
    GameObject& first = GameObject::Create("first");
    first.transform().SetPosition({-6, 0, -8});
    auto& walker = first.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(walker.SetDestination({6, 0, -8}));
    Frames(5, 1.0 / 60);
    std::vector<NavMeshAgent*> others;
    for (int i = 0; i < 20; ++i) {
        GameObject& go = GameObject::Create("other");
        // Five columns and four rows, all on the near side of the wall: i = 7 gives column 2, row
        // 1, so x = -5 and z = 3.5.
        go.transform().SetPosition({-8.0f + 1.5f * static_cast<float>(i % 5), 0, 2.0f + 1.5f * static_cast<float>(i / 5)});
        others.push_back(&go.AddComponent<NavMeshAgent>());
    }
    for (const NavMeshAgent* a : others) EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_TRUE(walker.isOnNavMesh());
    // The walker got its destination before the 20 others came, and must keep it without being
    // told again.
    EXPECT_TRUE(walker.hasPath()) << "the walker's destination outlives the crowd it was given in";
    for (int i = 0; i < 60 * 10 && walker.remainingDistance() > 0; ++i) Frames(1, 1.0 / 60);
    EXPECT_LE(glm::length(first.transform().position() - Vec3(6, 0, -8)), 0.2f);
    EXPECT_EQ(log.Count("[Nav] other is off the navigation mesh and stays still", LogLevel::Warning), 0);
}
