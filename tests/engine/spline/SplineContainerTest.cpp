#include <cmath>
#include <limits>
#include <random>
#include <vector>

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

// The heading seen from above of the world chord a unit of curve long from `fraction`, as a driver finds it.
double ChordHeading(const engine::SplineContainer& line, double fraction) {
    const Vec3 a = line.EvaluatePosition(fraction);
    const Vec3 b = line.EvaluatePosition(std::fmod(fraction + 1.0 / line.length(), 1.0));
    return std::atan2(b.x - a.x, b.z - a.z);
}

TEST_F(SplineContainerTest, TurnBoundHoldsEveryTwoChordsHeadingsAndStaysCloseToTheTurn) {
    // Two chords a unit of curve long, at the ends of a stretch: their headings seen from above differ by the
    // bound at most, the headings' rounding added. On a circle the bound stays near the real turn.
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        bool closed;
        Vec3 position, angles, scale;
        bool circle;
    };
    std::vector<Vec3> circle, wave;
    for (int i = 0; i < 24; ++i) {
        const float a = static_cast<float>(i) / 24 * 2 * glm::pi<float>();
        circle.push_back({50 * std::cos(a), 3 * std::sin(3 * a), 50 * std::sin(a)});
    }
    for (int i = 0; i < 30; ++i)
        wave.push_back({20 * std::sin(static_cast<float>(i) * 0.7f), 0, static_cast<float>(i) * 12 - 150});
    const std::vector<Case> cases = {
        {"circle", circle, true, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
        {"moved, turned and scaled circle", circle, true, {-900, 40, 1300}, {0, 37, 0}, {2, 0.5f, 2}, true},
        {"tilted wave", wave, false, {10, 0, 0}, {20, 10, 5}, {1, 1, 1.5f}, false},
    };
    std::mt19937 random(5);
    std::uniform_real_distribution<double> anywhere(0, 1), span(0, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject& parent = engine::GameObject::Create("Track");
        parent.transform().SetPosition(c.position);
        parent.transform().SetRotation(engine::math::Euler(c.angles));
        parent.transform().SetLocalScale(c.scale);
        auto& line = engine::GameObject::Create("Line", &parent.transform()).AddComponent<engine::SplineContainer>();
        line.SetPoints(c.points, c.closed);
        const double length = line.length();
        const double error = line.ChordHeadingError();
        ASSERT_LT(error, 0.05);
        int bounded = 0;
        for (int i = 0; i < 4000; ++i) {
            const double from = anywhere(random);
            const double to = std::fmod(from + span(random) / length, 1.0);
            const double later = std::fmod(to + 1.0 / length, 1.0);  // the second chord's end
            const double bound = line.TurnBound(from, later);
            if (!(bound <= glm::pi<double>() / 4)) continue;
            ++bounded;
            double turn = std::abs(ChordHeading(line, to) - ChordHeading(line, from));
            if (turn > glm::pi<double>()) turn = 2 * glm::pi<double>() - turn;
            ASSERT_LE(turn, bound + 2 * error) << from << " to " << to;
            if (c.circle) {
                // The circle turns by its arc over its radius, seen from above; the bound, over the quarter
                // segments the stretch touches (a quarter segment at either end at most), is a little more.
                const double arc = (later >= from ? later - from : later + 1 - from) + 2.0 / (24 * 4);
                EXPECT_LE(bound, 1.1 * arc * 2 * glm::pi<double>()) << from << " to " << to;
            }
        }
        EXPECT_GT(bounded, 1000);
        if (!c.closed) {
            EXPECT_EQ(line.TurnBound(0.99, 0.01), std::numeric_limits<double>::infinity()) << "past the end";
        }
    }
}

TEST_F(SplineContainerTest, TurnBoundFollowsTheTransformAndTheCurveUpright) {
    // A flat circle stood on its edge by its parent: seen from above it runs to and fro along a line, turning
    // half a turn at each end, where its speed seen from above comes to zero: no bound there.
    engine::GameObject& parent = engine::GameObject::Create("Track");
    auto& line = engine::GameObject::Create("Line", &parent.transform()).AddComponent<engine::SplineContainer>();
    std::vector<Vec3> circle;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) / 16 * 2 * glm::pi<float>();
        circle.push_back({40 * std::cos(a), 0, 40 * std::sin(a)});
    }
    line.SetPoints(circle, true);
    // A quarter of the curve, and the quarter segment that holds its end.
    const double quarter = 0.25, covered = (0.25 + 1.0 / (16 * 4)) * 2 * glm::pi<double>();
    EXPECT_LT(line.TurnBound(0.0, quarter), 1.1 * covered) << "flat";
    parent.transform().SetRotation(engine::math::Euler(90, 0, 0));
    EXPECT_EQ(line.TurnBound(0.0, 0.1), std::numeric_limits<double>::infinity()) << "upright, at an end";
    EXPECT_EQ(line.TurnBound(0.45, 0.55), std::numeric_limits<double>::infinity()) << "upright, at the other";
    parent.transform().SetRotation(engine::math::Identity());
    EXPECT_LT(line.TurnBound(0.0, quarter), 1.1 * covered) << "flat again";
}

}  // namespace
