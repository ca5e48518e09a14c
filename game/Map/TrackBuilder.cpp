#include "game/Map/TrackBuilder.h"

#include <cmath>
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

ENGINE_COMPONENT(TrackBuilder, 0);

namespace {

using engine::Vec3;

void AddQuad(std::vector<engine::Vertex>& vertices, std::vector<uint32_t>& indices, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // a-b along the bottom, d-c along the top; front faces where cross(b - a, d - a) points.
    const Vec3 normal = glm::normalize(glm::cross(b - a, d - a));
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    for (const Vec3& p : {a, b, c, d}) {
        engine::Vertex v;
        v.position = p;
        v.normal = normal;
        vertices.push_back(v);
    }
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

engine::GameObject& Piece(engine::Transform& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          glm::vec4 color, bool solid) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::Material::Create(color, name));
    if (solid) object.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
    return object;
}

}  // namespace

void TrackBuilder::Reflect(engine::TypeBuilder<TrackBuilder>& type) {
    engine::DeclareFields(type, engine::Field("spline", &TrackBuilder::spline),
                          engine::Field("roadWidth", &TrackBuilder::roadWidth),
                          engine::Field("wallHeight", &TrackBuilder::wallHeight),
                          engine::Field("openEdges", &TrackBuilder::openEdges));
}

bool TrackBuilder::IsOpen(double fraction) const {
    for (const engine::Vec2& span : openEdges)
        if (fraction >= span.x && fraction <= span.y) return true;
    return false;
}

void TrackBuilder::Awake() {
    ZDBehaviour::Awake();
    const engine::SplineContainer* line = spline.Get();
    if (!line || line->length() <= 0) return;

    // Cross-sections along the line, in the builder's local space.
    const int count = std::max(8, static_cast<int>(std::ceil(line->length() / SAMPLE_STEP)));
    std::vector<Vec3> centre(count), right(count);
    for (int i = 0; i < count; ++i) {
        Vec3 position;
        engine::Quat rotation;
        line->Evaluate(static_cast<double>(i) / count, position, rotation);
        centre[i] = transform().InverseTransformPoint(position);
        const Vec3 forward = rotation * engine::math::kForward;
        right[i] = glm::normalize(glm::cross(engine::math::kUp, forward));
    }

    const float width[] = {roadWidth};
    auto road = std::make_shared<engine::Mesh>(engine::Primitives::Ribbon(centre, width, engine::math::kUp, true, 0.05f));
    road->RecalculateNormals();
    Piece(transform(), "Road", road, {0.32f, 0.33f, 0.36f, 1}, true);

    // Walls: an inner face, a top and an outer face per section of each edge, drawn; what karts touch is
    // only the inner faces, as strips that share their vertices (cheap for the physics to take in).
    std::vector<engine::Vertex> vertices, solidVertices;
    std::vector<uint32_t> indices, solidIndices;
    const float half = roadWidth / 2, thickness = 1.5f;
    const Vec3 up(0, wallHeight, 0);
    for (float side : {-1.f, 1.f}) {
        bool inStrip = false;
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            if (IsOpen(static_cast<double>(i) / count) || IsOpen(static_cast<double>(j) / count)) {
                inStrip = false;
                continue;
            }
            const Vec3 in0 = centre[i] + right[i] * (half * side), in1 = centre[j] + right[j] * (half * side);
            const Vec3 out0 = in0 + right[i] * (thickness * side), out1 = in1 + right[j] * (thickness * side);
            // Inner faces look at the road, outer ones away from it.
            if (side > 0) {
                AddQuad(vertices, indices, in1, in0, in0 + up, in1 + up);
                AddQuad(vertices, indices, out0, out1, out1 + up, out0 + up);
            } else {
                AddQuad(vertices, indices, in0, in1, in1 + up, in0 + up);
                AddQuad(vertices, indices, out1, out0, out0 + up, out1 + up);
            }
            AddQuad(vertices, indices, in0 + up, in1 + up, out1 + up, out0 + up);

            if (!inStrip) {
                for (const Vec3& p : {in0, in0 + up}) solidVertices.push_back({p, -right[i] * side});
                inStrip = true;
            }
            for (const Vec3& p : {in1, in1 + up}) solidVertices.push_back({p, -right[j] * side});
            const uint32_t b = static_cast<uint32_t>(solidVertices.size()) - 4;
            solidIndices.insert(solidIndices.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
        }
    }
    auto walls = std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices), "Walls");
    engine::Primitives::OrientToNormals(*walls);
    Piece(transform(), "Walls", walls, {0.85f, 0.2f, 0.18f, 1}, false);
    auto wallFaces = std::make_shared<engine::Mesh>(std::move(solidVertices), std::move(solidIndices), "WallFaces");
    engine::GameObject& solid = engine::GameObject::Create("WallFaces", &transform());
    solid.AddComponent<engine::MeshCollider>().SetSharedMesh(wallFaces);

    // The ground, well below the lowest point of the road and wide enough to fill the view.
    Vec3 low = centre[0], high = centre[0];
    for (const Vec3& p : centre) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 extent = high - low;
    auto ground = std::make_shared<engine::Mesh>(engine::Primitives::Plane(extent.x + 3000, extent.z + 3000, 1, 1));
    engine::GameObject& floor = Piece(transform(), "Ground", ground, {0.36f, 0.58f, 0.3f, 1}, false);
    floor.transform().SetLocalPosition({(low.x + high.x) / 2, low.y - GROUND_DEPTH, (low.z + high.z) / 2});
}
