#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/spline/SplineContainer.h"
#include "game/Map/TrackBuilder.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::Vec3;

// A round track of radius 200 driven clockwise, its walls left out over the second quarter of the lap.
class TrackBuilderTest : public testsupport::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        engine::GameObject& go = engine::GameObject::Create("Track");
        line = &go.AddComponent<engine::SplineContainer>();
        std::vector<Vec3> points;
        for (int i = 0; i < 24; ++i) {
            const float a = 2 * 3.14159265f * i / 24;
            points.push_back({200 * std::sin(a), 5, 200 * std::cos(a)});
        }
        line->SetPoints(points, true);
        runtime().BeginCreationBatch();
        builder = &go.AddComponent<TrackBuilder>();
        builder->spline = line;
        builder->roadWidth = 30;
        builder->openEdges = {{0.25f, 0.5f}};
        runtime().EndCreationBatch();
        Frames(1);
    }

    // Straight down onto the track from high above the point at `fraction`, `side` units right of the line.
    bool HitsFromAbove(double fraction, float side, engine::RaycastHit& hit) const {
        Vec3 position;
        engine::Quat rotation;
        line->Evaluate(fraction, position, rotation);
        const Vec3 right = rotation * engine::math::kRight;
        return engine::Physics::Raycast(position + right * side + Vec3(0, 50, 0), {0, -1, 0}, hit, 100);
    }
    // Sideways from just above the road at `fraction` towards the edge on `side` (+1 right, -1 left).
    bool HitsAWall(double fraction, float side) const {
        Vec3 position;
        engine::Quat rotation;
        line->Evaluate(fraction, position, rotation);
        const Vec3 right = rotation * engine::math::kRight;
        return engine::Physics::Raycast(position + Vec3(0, 1, 0), right * side, 40);
    }

    engine::SplineContainer* line = nullptr;
    TrackBuilder* builder = nullptr;
};

TEST_F(TrackBuilderTest, TheRoadIsSolidAcrossItsWidthAtTheLinesHeight) {
    for (double f : {0.0, 0.1, 0.37, 0.8}) {
        for (float side : {-14.f, 0.f, 14.f}) {
            engine::RaycastHit hit;
            ASSERT_TRUE(HitsFromAbove(f, side, hit)) << "fraction " << f << " side " << side;
            EXPECT_NEAR(hit.point.y, 5, 0.6f);
        }
    }
    // Beyond the road and its walls there is nothing to stand on.
    engine::RaycastHit hit;
    EXPECT_FALSE(HitsFromAbove(0.37, 20, hit));
}

TEST_F(TrackBuilderTest, WallsLineBothEdgesExceptAlongTheOpenEdges) {
    for (double f : {0.05, 0.15, 0.6, 0.9}) {
        EXPECT_TRUE(HitsAWall(f, 1)) << f;
        EXPECT_TRUE(HitsAWall(f, -1)) << f;
    }
    for (double f : {0.3, 0.4, 0.45}) {
        EXPECT_FALSE(HitsAWall(f, 1)) << f;
        EXPECT_FALSE(HitsAWall(f, -1)) << f;
    }
}

TEST_F(TrackBuilderTest, BuildsTheRoadWallsAndGroundAsChildren) {
    for (const char* name : {"Road", "Walls", "Ground"}) {
        const engine::Transform* piece = builder->transform().Find(name);
        ASSERT_NE(piece, nullptr) << name;
        const auto* filter = piece->gameObject().GetComponent<engine::MeshFilter>();
        ASSERT_NE(filter, nullptr) << name;
        EXPECT_GT(filter->sharedMesh()->triangleCount(), 0u) << name;
    }
}

}  // namespace
