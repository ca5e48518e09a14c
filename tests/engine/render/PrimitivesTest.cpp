/*
 * Checks the generated shapes and the bookkeeping of the Mesh class. The shape tests walk the
 * indices three at a time and work out each face normal by a cross product, so they test the order
 * of the indices, not the normals stored in the vertices. The ribbon tests also fix the vertex
 * layout: two vertices per point, left before right. The release test flips a static tracking
 * switch and leaves it off when it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/geometric.hpp>

#include "engine/render/Primitives.h"

namespace engine {
namespace {

// Every triangle of a convex shape centred on the origin faces away from the centre, and none is degenerate.
void ExpectFacesOutward(const Mesh& mesh) {
    const auto& v = mesh.vertices();
    const auto& in = mesh.indices();
    ASSERT_FALSE(in.empty());
    ASSERT_EQ(in.size() % 3, 0u);
    for (size_t i = 0; i < in.size(); i += 3) {
        const glm::vec3 a = v[in[i]].position, b = v[in[i + 1]].position, c = v[in[i + 2]].position;
        // The length of the cross product is twice the triangle's area, so zero means degenerate.
        // The triangle's centroid serves as the outward direction, which works only because the
        // shape is convex and centred on the origin.
        const glm::vec3 n = glm::cross(b - a, c - a);
        ASSERT_GT(glm::length(n), 0.0f) << mesh.name() << " triangle " << i / 3;
        EXPECT_GT(glm::dot(n, (a + b + c) / 3.0f), 0.0f) << mesh.name() << " triangle " << i / 3;
    }
}

TEST(Primitives, ClosedShapesFaceOutwardWithTheirSize) {
    struct Case {
        Mesh mesh;
        glm::vec3 extent;
    };
    // extent is half the size along each axis: Box(2, 1, 4) reaches 1, 0.5 and 2 from the centre.
    // Capsule(0.5, 3) reaches 1.5 in y, so its height includes the round ends.
    const Case cases[] = {
        {Primitives::Box(glm::vec3(2.0f, 1.0f, 4.0f)), {1.0f, 0.5f, 2.0f}},
        {Primitives::Sphere(0.5f), {0.5f, 0.5f, 0.5f}},
        {Primitives::Cylinder(0.5f, 2.0f), {0.5f, 1.0f, 0.5f}},
        {Primitives::Capsule(0.5f, 3.0f), {0.5f, 1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh.name());
        ExpectFacesOutward(c.mesh);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(c.mesh.boundsMax()[axis], c.extent[axis], 1e-4f);
            EXPECT_NEAR(c.mesh.boundsMin()[axis], -c.extent[axis], 1e-4f);
        }
    }
}

TEST(Primitives, PlaneFacesUp) {
    const Mesh plane = Primitives::Plane(4.0f, 6.0f, 2, 3);
    // 2 x 3 cells of two triangles each make 12.
    EXPECT_EQ(plane.triangleCount(), 12u);
    const auto& v = plane.vertices();
    const auto& in = plane.indices();
    for (size_t i = 0; i < in.size(); i += 3) {
        const glm::vec3 n = glm::cross(v[in[i + 1]].position - v[in[i]].position, v[in[i + 2]].position - v[in[i]].position);
        EXPECT_GT(n.y, 0.0f);
    }
    EXPECT_FLOAT_EQ(plane.boundsMax().x, 2.0f);
    EXPECT_FLOAT_EQ(plane.boundsMax().z, 3.0f);
}

TEST(Primitives, RibbonFollowsThePointsWithTheirWidths) {
    // A straight road along +Z, widening from 2 to 4: left edge at -x, right edge at +x.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    const std::vector<float> widths = {2.0f, 3.0f, 4.0f};
    const Mesh road = Primitives::Ribbon(points, widths);
    ASSERT_EQ(road.vertices().size(), 6u);
    EXPECT_EQ(road.triangleCount(), 4u);
    // Point i owns vertices 2i and 2i + 1. For i = 1 the width 3 puts them at x = -1.5 and 1.5,
    // with uv.y at 5.
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(road.vertices()[i * 2].position.x, -widths[i] / 2, 1e-5f);
        EXPECT_NEAR(road.vertices()[i * 2 + 1].position.x, widths[i] / 2, 1e-5f);
        EXPECT_FLOAT_EQ(road.vertices()[i * 2].uv.y, 5.0f * i);  // v runs with the length
    }
    const auto& v = road.vertices();
    const auto& in = road.indices();
    for (size_t i = 0; i < in.size(); i += 3)
        EXPECT_GT(glm::cross(v[in[i + 1]].position - v[in[i]].position, v[in[i + 2]].position - v[in[i]].position).y, 0.0f);
}

TEST(Primitives, ClosedRibbonJoinsBackToItsStart) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}};
    const float width[] = {2.0f};
    const Mesh loop = Primitives::Ribbon(square, width, glm::vec3(0, 1, 0), true);
    EXPECT_EQ(loop.triangleCount(), 8u);  // four segments, the last one back to the start
    const auto& v = loop.vertices();
    // The loop ends with a second pair of vertices at the start's position, because the seam needs
    // another uv.y there: 40, after four sides of 10.
    EXPECT_EQ(v.front().position, v[v.size() - 2].position);
    EXPECT_FLOAT_EQ(v.back().uv.y, 40.0f);
}

TEST(Primitives, RibbonNeedsTwoPoints) {
    const std::vector<glm::vec3> one = {{1, 2, 3}};
    // A single point spans no segment, so the mesh has no triangles, even with an empty width
    // list.
    EXPECT_EQ(Primitives::Ribbon(one, {}).triangleCount(), 0u);
}

TEST(Mesh, ChangesMoveTheRevisionAndCopiesGetTheirOwnId) {
    Mesh mesh = Primitives::Box();
    const uint64_t revision = mesh.revision();
    mesh.SetColor(glm::vec4(1, 0, 0, 1));
    EXPECT_GT(mesh.revision(), revision);
    const Mesh copy = mesh;
    // The id tells mesh objects apart, not their contents: the copy has the same geometry under
    // another id.
    EXPECT_NE(copy.id(), mesh.id());
    EXPECT_EQ(copy.vertices().size(), mesh.vertices().size());
}

TEST(Mesh, DestroyedMeshesAreReportedForRelease) {
    // Tracking goes on before the mesh is made, and the inner scope ends the mesh's life before
    // the ids are taken.
    Mesh::SetReleaseTracking(true);
    std::vector<uint64_t> released;
    uint64_t id = 0;
    {
        const Mesh mesh = Primitives::Sphere();
        id = mesh.id();
    }
    Mesh::TakeReleasedIds(released);
    EXPECT_NE(std::find(released.begin(), released.end(), id), released.end());
    Mesh::SetReleaseTracking(false);
    { const Mesh untracked = Primitives::Box(); }
    // Emptied so that the check below sees just what the second call adds.
    released.clear();
    Mesh::TakeReleasedIds(released);
    EXPECT_TRUE(released.empty());
}

TEST(Mesh, RecalculatedNormalsPointOutOfAFlatStrip) {
    // The edges (0, 0, 1) and (1, 0, 0) have the cross product (0, 1, 0), so this index order
    // gives a normal pointing up.
    Mesh mesh({{{0, 0, 0}}, {{0, 0, 1}}, {{1, 0, 0}}}, {0, 1, 2});
    mesh.RecalculateNormals();
    for (const Vertex& v : mesh.vertices()) EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine
