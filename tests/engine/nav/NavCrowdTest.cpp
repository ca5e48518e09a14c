#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

using engine::NavAgentParams;
using engine::NavCrowd;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshSource;

namespace {

void AddFloor(NavMeshSource& src, float x0, float x1, float z0, float z1, int area) {
    src.AddTriangle({x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, area);
    src.AddTriangle({x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, area);
}

// A 20 x 20 floor with a wall across the middle: x in [-0.5, 0.5], z in [-5, 5].
NavMeshSource WalledFloor() {
    NavMeshSource src;
    AddFloor(src, -10, 10, -10, 10, 0);
    src.AddBox({0, 1.5f, 0}, {1, 3, 10});
    return src;
}

bool InsideWall(glm::vec3 p) { return std::abs(p.x) < 0.5f && std::abs(p.z) < 5.0f; }

// A crowd on the walled floor with one agent of speed 4 that stops within 0.5.
struct WalledCrowd {
    NavMesh mesh;
    NavCrowd crowd;
    NavAgentParams params{.speed = 4, .stoppingDistance = 0.5f};
    int agent = -1;
    // Builds the mesh and places the agent at `start`; false when any of it fails.
    bool Place(glm::vec3 start) {
        if (!mesh.Build(WalledFloor()) || !crowd.Attach(mesh)) return false;
        agent = crowd.AddAgent(start, params);
        return agent >= 0;
    }
};

}  // namespace

TEST(NavMesh, SamplePositionFindsTheNearestWalkablePointWithinTheDistance) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(WalledFloor()));
    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition({3, 1.5f, 3}, hit, 2.0f, NavMesh::kAllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 3, 1e-3);
    EXPECT_NEAR(hit.position.y, 0, 0.2);
    EXPECT_NEAR(hit.distance, glm::length(hit.position - glm::vec3(3, 1.5f, 3)), 1e-4);
    EXPECT_EQ(hit.mask, 1);
    // Too far from the floor: nothing found, and the point reads as infinite.
    EXPECT_FALSE(mesh.SamplePosition({30, 0, 30}, hit, 2.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(std::isinf(hit.position.x));
    // On top of the wall there is no walkable surface (it is an obstacle).
    ASSERT_TRUE(mesh.SamplePosition({0, 3, 0}, hit, 4.0f, NavMesh::kAllAreas));
    EXPECT_FALSE(InsideWall(hit.position));
}

TEST(NavMesh, AreaMaskSelectsTheAreasSampled) {
    NavMeshSource src;
    AddFloor(src, -10, 0, -10, 10, 0);
    AddFloor(src, 0, 10, -10, 10, 1);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(src));
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition({5, 0, 0}, hit, 1.0f, 1 << 1));
    EXPECT_EQ(hit.mask, 1 << 1);
    // Area 0 only: the nearest such point is about 5 units away.
    EXPECT_FALSE(mesh.SamplePosition({5, 0, 0}, hit, 1.0f, 1 << 0));
    ASSERT_TRUE(mesh.SamplePosition({5, 0, 0}, hit, 6.0f, 1 << 0));
    EXPECT_EQ(hit.mask, 1);
    EXPECT_LE(hit.position.x, 0.01f);
}

TEST(NavMesh, NothingWalkableBuildsNoMesh) {
    NavMeshSource src;
    src.AddBox({0, 0, 0}, {4, 4, 4});
    NavMesh mesh;
    EXPECT_FALSE(mesh.Build(NavMeshSource{}));
    // A steep ramp only.
    src = NavMeshSource{};
    src.AddTriangle({0, 0, 0}, {0, 10, 1}, {1, 10, 1});
    EXPECT_FALSE(mesh.Build(src));
    NavMeshHit hit;
    EXPECT_FALSE(mesh.SamplePosition({0, 0, 0}, hit, 5, NavMesh::kAllAreas));
}

TEST(NavCrowd, AgentWalksAroundAnObstacleToItsStoppingDistance) {
    WalledCrowd walled;
    ASSERT_TRUE(walled.Place({-6, 0, 0}));
    NavCrowd& crowd = walled.crowd;
    const NavAgentParams& params = walled.params;
    const int agent = walled.agent;
    EXPECT_EQ(crowd.remainingDistance(agent), 0.0f) << "no path yet";
    EXPECT_FALSE(crowd.hasPath(agent));

    ASSERT_TRUE(crowd.SetDestination(agent, {6, 0, 0}));
    // The path goes round the wall's end, well beyond the straight 12 units.
    EXPECT_GT(crowd.remainingDistance(agent), 15.0f);
    float previous = crowd.remainingDistance(agent);
    bool arrived = false;
    for (int frame = 0; frame < 60 * 20 && !arrived; ++frame) {
        crowd.Update(1.0f / 60);
        const glm::vec3 p = crowd.position(agent);
        ASSERT_FALSE(InsideWall(p)) << "frame " << frame << " at " << p.x << ", " << p.z;
        EXPECT_LE(glm::length(crowd.velocity(agent)), params.speed + 1e-3f);
        EXPECT_LE(crowd.remainingDistance(agent), previous + 0.05f) << "frame " << frame;
        previous = crowd.remainingDistance(agent);
        arrived = crowd.remainingDistance(agent) <= params.stoppingDistance;
    }
    ASSERT_TRUE(arrived);
    EXPECT_FALSE(crowd.hasPath(agent));
    EXPECT_LE(glm::length(crowd.position(agent) - glm::vec3(6, 0, 0)), params.stoppingDistance + 0.1f);
    // It stays put once there.
    const glm::vec3 stopped = crowd.position(agent);
    for (int i = 0; i < 30; ++i) crowd.Update(1.0f / 60);
    EXPECT_LT(glm::length(crowd.position(agent) - stopped), 0.05f);
    EXPECT_LE(crowd.remainingDistance(agent), params.stoppingDistance);
}

TEST(NavCrowd, AskingWhetherTheRemainingDistanceIsWithinAnswersAsTheMeasuredDistanceWouldAllTheWay) {
    // Round the wall the path is far longer than the straight line to the destination: the answer must follow
    // the path, frame after frame, also when the distance is read only now and then.
    WalledCrowd walled;
    ASSERT_TRUE(walled.Place({-6, 0, 3}));
    NavCrowd& crowd = walled.crowd;
    const int agent = walled.agent;
    ASSERT_TRUE(crowd.SetDestination(agent, {6, 0, 3}));
    const float distances[] = {0.0f, 0.5f, 2, 8, 12, 15, 30};
    float previous = -1;
    int frame = 0;
    for (; frame < 60 * 20 && crowd.hasPath(agent); ++frame) {
        crowd.Update(1.0f / 60);
        bool within[std::size(distances)];
        for (size_t k = 0; k < std::size(distances); ++k) within[k] = crowd.RemainingDistanceAtMost(agent, distances[k]);
        if (frame % 10 != 9) continue;
        const float remaining = crowd.remainingDistance(agent);
        for (size_t k = 0; k < std::size(distances); ++k)
            EXPECT_EQ(within[k], remaining <= distances[k]) << "frame " << frame << ", within " << distances[k];
        // Ten frames take the agent at least 0.3 along its way once it is under way (0.67 at full speed).
        if (previous >= 0 && crowd.hasPath(agent)) {
            EXPECT_LT(remaining, previous - 0.3f) << "frame " << frame;
        }
        previous = remaining;
    }
    EXPECT_LT(frame, 60 * 20) << "arrived";
    EXPECT_TRUE(crowd.RemainingDistanceAtMost(agent, walled.params.stoppingDistance));
}

TEST(NavCrowd, ZeroStoppingDistanceStillArrives) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(WalledFloor()));
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Attach(mesh));
    const int agent = crowd.AddAgent({-6, 0, -8}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(agent, {-2, 0, -8}));
    for (int i = 0; i < 600 && crowd.remainingDistance(agent) > 0; ++i) crowd.Update(1.0f / 60);
    EXPECT_EQ(crowd.remainingDistance(agent), 0.0f);
}

TEST(NavCrowd, UnreachableOrInvalidDestinationsChangeNothing) {
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(WalledFloor()));
    NavCrowd crowd;
    ASSERT_TRUE(crowd.Attach(mesh));
    const int agent = crowd.AddAgent({-6, 0, 0}, NavAgentParams{});
    ASSERT_TRUE(crowd.SetDestination(agent, {-6, 0, 6}));
    const float planned = crowd.remainingDistance(agent);
    EXPECT_FALSE(crowd.SetDestination(agent, {50, 0, 50}));
    EXPECT_FALSE(crowd.SetDestination(agent, glm::vec3(INFINITY)));
    EXPECT_EQ(crowd.remainingDistance(agent), planned);
    EXPECT_EQ(crowd.destination(agent).z, 6.0f);
    EXPECT_EQ(crowd.AddAgent({80, 0, 80}, NavAgentParams{}), -1);
}

// A stored mesh is the built one: it loads and answers the same queries; text that is not one loads nothing.
TEST(NavMesh, SavedMeshLoadsBackAndBadTextLoadsNothing) {
    NavMesh built;
    ASSERT_TRUE(built.Build(WalledFloor()));
    const std::string text = built.Save();
    ASSERT_FALSE(text.empty());
    NavMesh loaded;
    ASSERT_TRUE(loaded.Load(text));
    EXPECT_EQ(loaded.Save(), text);
    float viaBuilt = 0, viaLoaded = 0;
    ASSERT_TRUE(built.PathLength({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas, viaBuilt));
    ASSERT_TRUE(loaded.PathLength({-6, 0, 0}, {6, 0, 0}, NavMesh::kAllAreas, viaLoaded));
    EXPECT_FLOAT_EQ(viaLoaded, viaBuilt);
    EXPECT_FLOAT_EQ(loaded.settings().agentRadius, built.settings().agentRadius);
    for (const std::string& bad : {std::string(), std::string("not a mesh!"), text.substr(0, 40)}) {
        EXPECT_FALSE(loaded.Load(bad)) << bad;
        EXPECT_FALSE(loaded.valid());
    }
}
