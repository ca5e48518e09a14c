/*
 * Builds low-poly models out of boxes, cylinders, cones and lumpy balls, with colour stored in the
 * vertices. Build matches the name to a recipe, adds each part through Builder, and moves the
 * result into the output mesh at the end. No random state is involved: the same name and variant
 * give the same mesh again, which Scenery depends on when it regenerates its data.
 */
#include "game/Map/SceneryModels.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Primitives.h"

namespace {

using engine::Mesh;
using engine::Vertex;
using glm::vec3;
using glm::vec4;

// Collects parts into one mesh.
struct Builder {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    void Add(const Mesh& part, const glm::mat4& place, vec4 color) {
        const auto base = static_cast<uint32_t>(vertices.size());
        // Uneven scaling tilts normals, hence the inverse transpose: with scale (2, 1, 1), a
        // normal along (1, 1, 0) must turn towards (0.5, 1, 0). No scale component may be 0, or
        // the matrix has no inverse.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(place)));
        for (Vertex v : part.vertices()) {
            v.position = vec3(place * vec4(v.position, 1.0f));
            v.normal = glm::normalize(normals * v.normal);
            v.color = color;
            vertices.push_back(v);
        }
        for (uint32_t i : part.indices()) indices.push_back(base + i);
    }
    void Add(const Mesh& part, vec3 at, vec3 scale, vec4 color, float yawDegrees = 0) {
        // The part is scaled first, then turned about up, then moved, so `at` is not affected by
        // the scale or the yaw.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
        m = glm::rotate(m, glm::radians(yawDegrees), vec3(0, 1, 0));
        Add(part, glm::scale(m, scale), color);
    }
};

// A cone or a cut cone standing on the origin; `top` 0 makes a point.
Mesh Frustum(float bottom, float top, float height, int sides) {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    // The normal leans up by the wall's slope: radii 9 and 7 over height 10 give 0.2, and equal
    // radii give 0, a level normal. The height must not be 0.
    const float slope = (bottom - top) / height;
    for (int i = 0; i < sides; ++i) {
        const float a0 = glm::two_pi<float>() * i / sides, a1 = glm::two_pi<float>() * (i + 1) / sides;
        const float am = (a0 + a1) / 2;
        const vec3 n = glm::normalize(vec3(std::sin(am), slope, std::cos(am)));  // flat faces: the low-poly look
        // With `top` 0 the last two corners meet at the tip, so the second triangle of the face
        // has no area.
        const vec3 p[4] = {{std::sin(a0) * bottom, 0, std::cos(a0) * bottom}, {std::sin(a1) * bottom, 0, std::cos(a1) * bottom},
                           {std::sin(a1) * top, height, std::cos(a1) * top}, {std::sin(a0) * top, height, std::cos(a0) * top}};
        const auto base = static_cast<uint32_t>(vertices.size());
        // Faces share no vertices, because each corner needs its own face's normal. A pointed cone
        // takes 7 vertices a side, a cut one 10.
        for (const vec3& q : p) {
            Vertex v;
            v.position = q;
            v.normal = n;
            vertices.push_back(v);
        }
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // The bottom cap (the top one only on a cut cone).
        Vertex c;
        c.normal = {0, -1, 0};
        c.position = {0, 0, 0};
        const auto cb = static_cast<uint32_t>(vertices.size());
        vertices.push_back(c);
        for (int k : {0, 1}) {
            // Taken as a copy, since push_back may move the array and leave a reference dangling.
            Vertex e = vertices[base + k];
            e.normal = c.normal;
            vertices.push_back(e);
        }
        indices.insert(indices.end(), {cb, cb + 1, cb + 2});
        if (top > 0) {
            Vertex t;
            t.normal = {0, 1, 0};
            t.position = {0, height, 0};
            const auto tb = static_cast<uint32_t>(vertices.size());
            vertices.push_back(t);
            for (int k : {2, 3}) {
                Vertex e = vertices[base + k];
                e.normal = t.normal;
                vertices.push_back(e);
            }
            indices.insert(indices.end(), {tb, tb + 1, tb + 2});
        }
    }
    Mesh mesh(std::move(vertices), std::move(indices));
    // The side triangles already wind to match their normals, but the caps wind the opposite way,
    // so this step is needed for the caps to face outwards.
    engine::Primitives::OrientToNormals(mesh);
    return mesh;
}

// A lumpy ball: a coarse sphere whose points are pushed in and out by a fixed hash, flat-shaded.
Mesh Lump(int seed) {
    Mesh sphere = engine::Primitives::Sphere(0.5f, 7, 5);
    std::vector<Vertex> flat;
    std::vector<uint32_t> indices;
    // Coordinates are rounded before hashing, so seam points that differ by a tiny float error
    // still get the same push and the surface does not split. The seed changes the whole pattern.
    auto push = [&](const vec3& p) {
        // Same point, same push (the sphere's seam repeats points).
        const auto h = static_cast<uint32_t>(std::lround(p.x * 97 + 1000) * 73856093u ^ std::lround(p.y * 97 + 1000) * 19349663u ^
                                             std::lround(p.z * 97 + 1000) * 83492791u ^ static_cast<uint32_t>(seed) * 2654435761u);
        // The factor runs from 0.8 to just under 1.2; a remainder of 500 leaves the point where it
        // was.
        return p * (0.8f + 0.4f * static_cast<float>(h % 1000u) / 1000.0f);
    };
    const auto& v = sphere.vertices();
    const auto& idx = sphere.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const vec3 a = push(v[idx[i]].position), b = push(v[idx[i + 1]].position), c = push(v[idx[i + 2]].position);
        vec3 n = glm::cross(b - a, c - a);
        // Triangles without area, such as those where points coincide, have no direction, and
        // normalizing their zero vector would give NaN.
        if (glm::length(n) < 1e-6f) continue;
        n = glm::normalize(n);
        // a + b + c points from the origin towards the triangle's middle, so a normal against it
        // faces inwards and is flipped.
        if (glm::dot(n, a + b + c) < 0) n = -n;
        for (const vec3& p : {a, b, c}) {
            Vertex w;
            w.position = p;
            w.normal = n;
            flat.push_back(w);
            // Every triangle owns its three vertices, so the indices just count up and each face
            // stays flat.
            indices.push_back(static_cast<uint32_t>(flat.size() - 1));
        }
    }
    Mesh mesh(std::move(flat), std::move(indices));
    engine::Primitives::OrientToNormals(mesh);
    return mesh;
}

// The double remainder also wraps negative variants: of 3 colours, 4 picks number 1 and -1 picks
// number 2. The list must not be empty.
vec4 Pick(int variant, std::initializer_list<vec4> colors) {
    const int n = static_cast<int>(colors.size());
    return colors.begin()[((variant % n) + n) % n];
}

}  // namespace

bool SceneryModels::Build(const std::string& name, int variant, engine::Mesh& out) {
    // Built on the first call and reused by later ones; the parts are copied out of them, never
    // changed.
    static const Mesh box = engine::Primitives::Box(vec3(1.0f));
    static const Mesh cylinder = engine::Primitives::Cylinder(0.5f, 1.0f, 8);
    const vec4 bark(0.42f, 0.27f, 0.15f, 1), snow(0.95f, 0.97f, 1.0f, 1);
    Builder b;
    if (name == "Tree") {
        b.Add(cylinder, {0, 2, 0}, {1.2f, 4, 1.2f}, bark);
        const vec4 leaves = Pick(variant, {{0.25f, 0.55f, 0.2f, 1}, {0.35f, 0.62f, 0.22f, 1}, {0.2f, 0.48f, 0.25f, 1}});
        // The variant wraps for the colour but seeds the lump directly, so trees 0 and 3 share
        // their leaf colour and differ in shape.
        b.Add(Lump(variant), {0, 7, 0}, {7, 6, 7}, leaves);
        // The next seed gives the upper crown a different shape from the lower one, and it is 12%
        // brighter.
        b.Add(Lump(variant + 1), {1.5f, 9, 0.5f}, {4, 4, 4}, leaves * vec4(1.12f, 1.12f, 1.12f, 1));
    } else if (name == "Bush") {
        b.Add(Lump(variant), {0, 1.2f, 0}, {4, 2.8f, 4}, Pick(variant, {{0.28f, 0.5f, 0.18f, 1}, {0.4f, 0.58f, 0.2f, 1}}));
    } else if (name == "Pine" || name == "SnowPine") {
        const bool snowy = name == "SnowPine";
        b.Add(cylinder, {0, 1.5f, 0}, {1.2f, 3, 1.2f}, bark);
        const vec4 needles = Pick(variant, {{0.12f, 0.36f, 0.2f, 1}, {0.16f, 0.42f, 0.22f, 1}, {0.1f, 0.3f, 0.17f, 1}});
        for (int tier = 0; tier < 3; ++tier) {
            // Tiers start at 3, 7 and 11 with radii 5, 3.7 and 2.4. Each is 7 tall, so it reaches
            // 3 units into the next one and no gap shows.
            const float y = 3 + tier * 4.0f, r = 5.0f - tier * 1.3f;
            b.Add(Frustum(r, 0, 7, 7), {0, y, 0}, vec3(1), needles, tier * 20.0f);
            // The cap shares the tier's tip: 3.9 + 3.1 = 7. At 3.9 up, the needles' radius is r *
            // 3.1 / 7, about 0.443 r, so 0.45 r lies just outside them.
            if (snowy) b.Add(Frustum(r * 0.45f, 0, 3.1f, 7), {0, y + 3.9f, 0}, vec3(1), snow, tier * 20.0f);
        }
    } else if (name == "Rock") {
        b.Add(Lump(variant), {0, 1.5f, 0}, {6, 4, 5}, Pick(variant, {{0.5f, 0.48f, 0.45f, 1}, {0.6f, 0.57f, 0.52f, 1}, {0.42f, 0.4f, 0.4f, 1}}));
    } else if (name == "Spire") {
        // A canyon's standing rock: a stack of cut cones in layers of red stone.
        const vec4 stone = Pick(variant, {{0.72f, 0.36f, 0.2f, 1}, {0.8f, 0.45f, 0.25f, 1}, {0.62f, 0.3f, 0.18f, 1}});
        // Frustums are placed by their base, so each layer starts where the last one ends: 0, 10
        // and 24. Each bottom radius equals the top radius beneath it, 7 and then 6, and must
        // change along with it.
        b.Add(Frustum(9, 7, 10, 6), {0, 0, 0}, vec3(1), stone);
        b.Add(Frustum(7, 6, 14, 6), {0, 10, 0}, vec3(1), stone * vec4(1.15f, 1.1f, 1.05f, 1), 25);
        b.Add(Frustum(6, 4.5f, 10, 6), {0, 24, 0}, vec3(1), stone * vec4(0.9f, 0.88f, 0.9f, 1), 50);
    } else if (name == "IceBlock") {
        const vec4 ice = Pick(variant, {{0.62f, 0.82f, 0.95f, 1}, {0.72f, 0.88f, 0.98f, 1}, {0.55f, 0.75f, 0.92f, 1}});
        b.Add(box, {0, 3, 0}, {6, 6, 6}, ice, 15);
        b.Add(box, {4.5f, 2, 2}, {4, 4, 4}, ice * vec4(1.1f, 1.08f, 1.03f, 1), 40);
        // Uses the same 15 degree turn as the large block, so the snow's edges stay parallel to
        // it.
        b.Add(box, {-1, 6.5f, 0}, {6.4f, 1, 6.4f}, snow, 15);
    } else if (name == "Crane") {
        const vec4 paint = Pick(variant, {{0.95f, 0.72f, 0.12f, 1}, {0.85f, 0.25f, 0.15f, 1}});
        for (float x : {-3.0f, 3.0f})
            for (float z : {-3.0f, 3.0f}) b.Add(box, {x, 6, z}, {1, 12, 1}, paint);  // legs
        b.Add(box, {0, 12.5f, 0}, {8, 1.2f, 8}, paint);
        b.Add(box, {0, 22, 0}, {1.4f, 18, 1.4f}, paint);     // mast
        b.Add(box, {6, 30, 0}, {26, 1.4f, 1.6f}, paint);     // jib
        b.Add(box, {-5, 28.5f, 0}, {4, 3, 3}, {0.3f, 0.3f, 0.32f, 1});  // counterweight
        // The cable and the hook block share x = 14; move them together or the hook comes off its
        // cable.
        b.Add(box, {14, 24, 0}, {0.3f, 12, 0.3f}, {0.15f, 0.15f, 0.15f, 1});  // cable
        b.Add(box, {14, 17.5f, 0}, {3, 1, 3}, {0.2f, 0.2f, 0.22f, 1});  // hook block
        b.Add(box, {-1.5f, 15, 0}, {3.5f, 3, 3.5f}, {0.85f, 0.88f, 0.9f, 1});  // cab
    } else if (name == "Crate") {
        // A shipping container, ribbed along its sides.
        const vec4 paint = Pick(variant, {{0.75f, 0.2f, 0.15f, 1}, {0.15f, 0.4f, 0.7f, 1}, {0.2f, 0.55f, 0.3f, 1}, {0.9f, 0.6f, 0.15f, 1}});
        b.Add(box, {0, 2.6f, 0}, {5.2f, 5.2f, 12}, paint);
        // Ribs sit at z = -5, -3 and so on up to 5. They are 5.5 wide against the body's 5.2, so
        // they stand out at the sides, but only 5.0 high against 5.2.
        for (int i = 0; i < 6; ++i) b.Add(box, {0, 2.6f, -5 + i * 2.0f}, {5.5f, 5.0f, 0.3f}, paint * vec4(0.8f, 0.8f, 0.8f, 1));
    } else if (name == "Dune") {
        const vec4 sand = Pick(variant, {{0.9f, 0.74f, 0.48f, 1}, {0.85f, 0.68f, 0.42f, 1}, {0.94f, 0.8f, 0.55f, 1}});
        // Centred at height 0, so the lower part of the lump lies under the ground and only a
        // mound shows.
        b.Add(Lump(variant), {0, 0, 0}, {40, 14, 26}, sand);
    } else if (name == "Cactus") {
        const vec4 green = Pick(variant, {{0.25f, 0.5f, 0.25f, 1}, {0.3f, 0.55f, 0.28f, 1}});
        b.Add(cylinder, {0, 4, 0}, {1.6f, 8, 1.6f}, green);
        // The cylinder is not laid on its side, only stretched along x into a flat stub; the next
        // part stands upright at its outer end.
        b.Add(cylinder, {1.6f, 4, 0}, {2.2f, 0.9f, 0.9f}, green);
        b.Add(cylinder, {2.4f, 5.5f, 0}, {1.1f, 3, 1.1f}, green);
        b.Add(cylinder, {-1.5f, 5.5f, 0}, {1.9f, 0.9f, 0.9f}, green);
        b.Add(cylinder, {-2.2f, 6.8f, 0}, {1.1f, 2.6f, 1.1f}, green);
    } else if (name == "Buoy") {
        const vec4 paint = Pick(variant, {{0.9f, 0.2f, 0.15f, 1}, {0.15f, 0.6f, 0.3f, 1}});
        b.Add(cylinder, {0, 1, 0}, {3, 2, 3}, paint);
        // Starts at 2, the height given to the drum below it.
        b.Add(Frustum(1.2f, 0.3f, 4, 6), {0, 2, 0}, vec3(1), {0.95f, 0.95f, 0.92f, 1});
    } else {
        // An unknown name leaves `out` untouched.
        return false;
    }
    out.SetData(std::move(b.vertices), std::move(b.indices));
    return true;
}
