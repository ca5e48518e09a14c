/*
 * Builds vertex and index lists for simple shapes and hands them to Mesh. Sphere and Capsule share
 * RoundMesh, which like Cylinder ends with OrientToNormals; Box, Plane and Ribbon list their
 * triangles front side out and skip that pass. Vertices are doubled where the uv wraps round a
 * shape or where faces meeting at an edge need different normals. Segment, ring and cell counts
 * that are too low are raised to a usable minimum.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A latitude-longitude sphere whose rings are pushed apart by `stretch` (a capsule) about the equator.
Mesh RoundMesh(float radius, float stretch, int segments, int rings, const char* name) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // With 5 rings no row lies at the equator, so 6 are used; a plain sphere keeps its odd count.
    if (rings % 2 == 1 && stretch > 0.0f) ++rings;  // a capsule needs an equator ring to split at
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const float totalHeight = 2.0f * radius + 2.0f * stretch;
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * r / rings;
        const float y = std::cos(theta);
        const float ringRadius = std::sin(theta);
        // Upper half moves up, lower half down; the equator ring is doubled to make the straight side.
        const int copies = (stretch > 0.0f && r * 2 == rings) ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            // For a capsule the first equator copy goes up and the second down, and the band
            // between them becomes the straight side. For a sphere stretch is 0, so the sign makes
            // no difference.
            const float offset = (r * 2 < rings || (copies == 2 && copy == 0)) ? stretch : -stretch;
            for (int s = 0; s <= segments; ++s) {
                const float phi = 2.0f * kPi * s / segments;
                const glm::vec3 normal(ringRadius * std::cos(phi), y, ringRadius * std::sin(phi));
                Vertex v;
                v.normal = normal;
                v.position = normal * radius + glm::vec3(0.0f, offset, 0.0f);
                v.uv = {static_cast<float>(s) / segments, 0.5f + v.position.y / totalHeight};
                vertices.push_back(v);
            }
        }
    }
    const int rowCount = static_cast<int>(vertices.size()) / (segments + 1);
    for (int row = 0; row + 1 < rowCount; ++row) {
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = row * (segments + 1) + s;
            const uint32_t b = a + 1;
            const uint32_t c = a + segments + 1;
            const uint32_t d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    }
    Mesh mesh(std::move(vertices), std::move(indices), name);
    // In the bands at the poles a whole row meets in one point, which leaves half their triangles
    // without area; this drops them.
    Primitives::OrientToNormals(mesh);
    return mesh;
}

}  // namespace

// Finds the front from the geometry: the cross product of two edges is compared with the sum of
// the three vertex normals, and swapping two corners flips the triangle. Vertices keep their order
// and values.
void Primitives::OrientToNormals(Mesh& mesh) {
    std::vector<uint32_t> indices;
    const auto& in = mesh.indices();
    const auto& v = mesh.vertices();
    indices.reserve(in.size());
    for (size_t i = 0; i + 2 < in.size(); i += 3) {
        uint32_t a = in[i], b = in[i + 1], c = in[i + 2];
        const glm::vec3 n = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        // The length of n is twice the triangle's area, and the limit is absolute: legs of 0.0001
        // give 1e-16 here and the triangle goes, whatever the mesh's scale.
        if (glm::dot(n, n) < 1e-14f) continue;
        if (glm::dot(n, v[a].normal + v[b].normal + v[c].normal) < 0.0f) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    std::vector<Vertex> vertices = v;
    mesh.SetData(std::move(vertices), std::move(indices));
}

Mesh Primitives::Box(glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two axes u, v with cross(u, v) = normal.
    struct Face {
        glm::vec3 n, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Corners are not shared between faces, as each face has its own normal: 24 vertices and 36
    // indices.
    for (const Face& f : faces) {
        const uint32_t base = static_cast<uint32_t>(vertices.size());
        const glm::vec2 corners[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const glm::vec2& c : corners) {
            Vertex vertex;
            // The sum is a corner of the cube from -1 to 1, then scaled per axis: for size (2, 4,
            // 6) the first corner of the +X face is (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
            vertex.position = (f.n + f.u * c.x + f.v * c.y) * h;
            vertex.normal = f.n;
            vertex.uv = (c + 1.0f) * 0.5f;
            vertices.push_back(vertex);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return Mesh(std::move(vertices), std::move(indices), "Box");
}

Mesh Primitives::Sphere(float radius, int segments, int rings) { return RoundMesh(radius, 0.0f, segments, rings, "Sphere"); }

Mesh Primitives::Capsule(float radius, float height, int segments, int rings) {
    // Half the straight part: height 2 and radius 0.5 give 0.5. A height below the diameter gives
    // 0, a sphere taller than asked.
    const float stretch = std::max(height * 0.5f - radius, 0.0f);
    return RoundMesh(radius, stretch, segments, rings, "Capsule");
}

Mesh Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // Side: two rings with outward normals.
    for (int s = 0; s <= segments; ++s) {
        const float phi = 2.0f * kPi * s / segments;
        const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
        for (float y : {h, -h}) {
            Vertex v;
            v.position = n * radius + glm::vec3(0.0f, y, 0.0f);
            v.normal = n;
            v.uv = {static_cast<float>(s) / segments, y > 0.0f ? 1.0f : 0.0f};
            vertices.push_back(v);
        }
    }
    for (int s = 0; s < segments; ++s) {
        const uint32_t a = s * 2, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, b, d, a, d, c});
    }
    // Caps: a centre and a ring each, facing up and down.
    for (float side : {1.0f, -1.0f}) {
        const uint32_t centre = static_cast<uint32_t>(vertices.size());
        Vertex mid;
        mid.position = {0.0f, h * side, 0.0f};
        mid.normal = {0.0f, side, 0.0f};
        mid.uv = {0.5f, 0.5f};
        vertices.push_back(mid);
        for (int s = 0; s <= segments; ++s) {
            const float phi = 2.0f * kPi * s / segments;
            Vertex v = mid;
            v.position = {std::cos(phi) * radius, h * side, std::sin(phi) * radius};
            v.uv = {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)};
            vertices.push_back(v);
        }
        // Both caps are wound the same way, which faces down; OrientToNormals turns the top one.
        for (int s = 0; s < segments; ++s) indices.insert(indices.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
    Mesh mesh(std::move(vertices), std::move(indices), "Cylinder");
    OrientToNormals(mesh);
    return mesh;
}

Mesh Primitives::Plane(float sizeX, float sizeZ, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (int z = 0; z <= cellsZ; ++z) {
        for (int x = 0; x <= cellsX; ++x) {
            Vertex v;
            v.uv = {static_cast<float>(x) / cellsX, static_cast<float>(z) / cellsZ};
            // Taken from the uv so that the grid is centred: u = 0 lies at -sizeX / 2 and u = 1 at
            // sizeX / 2.
            v.position = {(v.uv.x - 0.5f) * sizeX, 0.0f, (v.uv.y - 0.5f) * sizeZ};
            v.normal = {0.0f, 1.0f, 0.0f};
            vertices.push_back(v);
        }
    }
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            const uint32_t a = z * (cellsX + 1) + x, b = a + 1, c = a + cellsX + 1, d = c + 1;
            // cross(c - a, b - a) is +Y: +Z then +X.
            indices.insert(indices.end(), {a, c, d, a, d, b});
        }
    }
    return Mesh(std::move(vertices), std::move(indices), "Plane");
}

Mesh Primitives::Ribbon(std::span<const glm::vec3> points, std::span<const float> widths, glm::vec3 up, bool closed,
                        float vScale) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    const size_t n = points.size();
    if (n < 2) return Mesh({}, {}, "Ribbon");
    up = glm::normalize(up);
    float along = 0.0f;
    const size_t rows = closed ? n + 1 : n;  // a closed strip repeats its first point so the uv's run on
    for (size_t i = 0; i < rows; ++i) {
        const size_t k = i % n;
        // The tangent runs from the previous point to the next, so the strip turns halfway at a
        // bend; an open end uses its single neighbour.
        const glm::vec3 prev = (k == 0 && !closed) ? points[0] : points[(k + n - 1) % n];
        const glm::vec3 next = (k == n - 1 && !closed) ? points[n - 1] : points[(k + 1) % n];
        glm::vec3 tangent = next - prev;
        // Both neighbours can coincide, as where a line doubles back, and would leave no direction
        // to normalise.
        if (glm::dot(tangent, tangent) < 1e-12f) tangent = glm::vec3(0.0f, 0.0f, 1.0f);
        // With Y up and +Z forward, cross(up, forward) is +X: the right-hand side of the road.
        glm::vec3 right = glm::cross(up, glm::normalize(tangent));
        // A tangent along up has no sideways direction, so X stands in.
        right = glm::dot(right, right) > 1e-12f ? glm::normalize(right) : glm::vec3(1.0f, 0.0f, 0.0f);
        // The closing row adds the stretch from the last point to the first. Points 10 apart with
        // vScale 0.1 get v = 0, 1, 2.
        if (i > 0) along += glm::length(points[k] - points[(i - 1) % n]);
        // A list shorter than the points repeats its last width, and using k gives the closing row
        // the width of the first.
        const float width = widths.empty() ? 1.0f : widths.size() == 1 ? widths[0] : widths[std::min(k, widths.size() - 1)];
        for (float side : {-0.5f, 0.5f}) {
            Vertex v;
            v.position = points[k] + right * (width * side);
            v.normal = up;
            v.uv = {side + 0.5f, along * vScale};
            vertices.push_back(v);
        }
    }
    for (uint32_t i = 0; i + 1 < rows; ++i) {
        const uint32_t l0 = i * 2, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
        // Front faces up: cross(l1 - l0, r1 - l0) = cross(forward, right) = up.
        indices.insert(indices.end(), {l0, l1, r1, l0, r1, r0});
    }
    return Mesh(std::move(vertices), std::move(indices), "Ribbon");
}

}  // namespace engine
