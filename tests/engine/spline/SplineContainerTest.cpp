#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/spline/SplineContainer.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

class SplineContainerTest : public testsupport::RuntimeFixture {};

TEST_F(SplineContainerTest, WorldQueriesGoThroughTheObjectsTransform) {
    engine::GameObject& go = engine::GameObject::Create("Line");
    go.transform().SetPosition({100, 0, 0});
    go.transform().SetRotation(engine::math::Euler(0, 90, 0));  // local +Z runs along world +X
    auto& line = go.AddComponent<engine::SplineContainer>();
    line.SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);

    EXPECT_NEAR(line.Project({150, 0, 3}), 0.5, 1e-4);
    const Vec3 end = line.EvaluatePosition(1);
    EXPECT_NEAR(end.x, 200, 1e-3);
    EXPECT_NEAR(end.z, 0, 1e-3);
    Vec3 position;
    engine::Quat rotation;
    line.Evaluate(0.25, position, rotation);
    const Vec3 forward = rotation * engine::math::kForward;
    EXPECT_NEAR(forward.x, 1, 1e-4);
    EXPECT_NEAR(position.x, 125, 1e-3);
}

TEST_F(SplineContainerTest, AProjectionAskedAgainFollowsTheCurveAndItsTransform) {
    engine::GameObject& parent = engine::GameObject::Create("Track");
    engine::GameObject& go = engine::GameObject::Create("Line", &parent.transform());
    auto& line = go.AddComponent<engine::SplineContainer>();
    line.SetPoints({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}, false);
    const Vec3 kart{0, 0, 30};
    EXPECT_NEAR(line.Project(kart), 0.3, 1e-6);
    EXPECT_NEAR(line.Project(kart), 0.3, 1e-6) << "the same again";
    const Vec3 hazard{1, 0, 70};
    for (int round = 0; round < 2; ++round) {
        EXPECT_NEAR(line.Project(hazard), 0.7, 1e-6) << "another position between";
        EXPECT_NEAR(line.Project(kart), 0.3, 1e-6);
    }
    go.transform().SetPosition({0, 0, 10});
    EXPECT_NEAR(line.Project(kart), 0.2, 1e-6) << "the line moved";
    EXPECT_NEAR(line.Project(hazard), 0.6, 1e-6);
    parent.transform().SetPosition({0, 0, -10});
    EXPECT_NEAR(line.Project(kart), 0.3, 1e-6) << "its parent moved";
    EXPECT_NEAR(line.Project(hazard), 0.7, 1e-6);
    line.SetPoints({{0, 0, 0}, {0, 0, 100}, {0, 0, 200}}, false);
    EXPECT_NEAR(line.Project(hazard), 0.35, 1e-6) << "new points";
    EXPECT_NEAR(line.Project(kart), 0.15, 1e-6);
}

TEST_F(SplineContainerTest, PointsReadAsSceneFieldsMakeTheCurve) {
    // A scene load sets the fields before the creation hooks run.
    runtime().BeginCreationBatch();
    auto& line = engine::GameObject::Create("Line").AddComponent<engine::SplineContainer>();
    line.points = {{0, 0, 0}, {0, 0, 10}};
    line.closed = false;
    EXPECT_NEAR(line.length(), 10, 1e-6);  // asked before the container's own creation hook
    runtime().EndCreationBatch();
    EXPECT_NEAR(line.length(), 10, 1e-6);
}

}  // namespace
