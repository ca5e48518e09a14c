#include "game/Map/TrackBuilder.h"

#include <cmath>
#include <memory>

#include "engine/assets/FieldReader.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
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

// A surface's material: its colour, and its texture on the mesh's uv or projected from world space.
std::shared_ptr<engine::Material> Surface(const char* name, glm::vec4 color, const engine::Sprite* texture,
                                          float worldSize) {
    auto material = engine::Material::Create(color, name);
    if (texture)
        material->SetTexture(texture, worldSize > 0 ? engine::Material::Mapping::World : engine::Material::Mapping::MeshUv,
                             glm::vec2(worldSize > 0 ? worldSize : 1));
    return material;
}

engine::GameObject& Piece(engine::Transform& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, bool solid) {
    engine::GameObject& object = engine::GameObject::Create(name, &parent);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>().SetSharedMaterial(std::move(material));
    if (solid) object.AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
    return object;
}

}  // namespace

void TrackBuilder::Reflect(engine::TypeBuilder<TrackBuilder>& type) {
    engine::DeclareFields(type, engine::Field("spline", &TrackBuilder::spline),
                          engine::Field("roadWidth", &TrackBuilder::roadWidth),
                          engine::Field("wallHeight", &TrackBuilder::wallHeight),
                          engine::Field("openEdges", &TrackBuilder::openEdges),
                          engine::Field("roadColor", &TrackBuilder::roadColor),
                          engine::Field("wallColor", &TrackBuilder::wallColor),
                          engine::Field("groundColor", &TrackBuilder::groundColor),
                          engine::Field("roadTexture", &TrackBuilder::roadTexture),
                          engine::Field("wallTexture", &TrackBuilder::wallTexture),
                          engine::Field("groundTexture", &TrackBuilder::groundTexture),
                          engine::Field("wallTextureSize", &TrackBuilder::wallTextureSize),
                          engine::Field("groundTextureSize", &TrackBuilder::groundTextureSize));
}

bool TrackBuilder::IsOpen(double fraction) const {
    for (const engine::Vec2& span : openEdges)
        if (fraction >= span.x && fraction <= span.y) return true;
    return false;
}

void TrackBuilder::AddBlocks(engine::Transform& parent, const std::vector<Vec3>& centre, const std::vector<Vec3>& right,
                             const std::vector<int>& run, float side) const {
    const float half = roadWidth / 2;
    auto edge = [&](int k) { return centre[k] + right[k] * (half * side); };
    // Greedy: a block grows while the wall between its ends stays within BLOCK_TOLERANCE of its inner face.
    size_t first = 0;
    while (first + 1 < run.size()) {
        size_t last = first + 1;
        while (last + 1 < run.size()) {
            const Vec3 a = edge(run[first]), b = edge(run[last + 1]);
            const Vec3 ab = b - a;
            const float len = glm::length(ab);
            if (len > BLOCK_MAX_LENGTH) break;
            bool straight = true;
            for (size_t m = first + 1; m <= last && straight; ++m) {
                const Vec3 ap = edge(run[m]) - a;
                straight = glm::length(ap - ab * (glm::dot(ap, ab) / (len * len))) <= BLOCK_TOLERANCE;
            }
            if (!straight) break;
            ++last;
        }
        const Vec3 a = edge(run[first]), b = edge(run[last]);
        const Vec3 along = b - a;
        const float length = glm::length(along);
        if (length > 1e-3f) {
            const Vec3 outward = glm::normalize(right[run[first]] + right[run[last]]) * side;
            engine::GameObject& block = engine::GameObject::Create("Block", &parent);
            block.transform().SetLocalPosition((a + b) * 0.5f + outward * (WALL_BLOCK_DEPTH / 2) +
                                               Vec3(0, wallHeight / 2, 0));
            block.transform().SetLocalRotation(engine::math::LookRotation(along, engine::math::kUp));
            // A little longer than its run, so neighbouring blocks leave no gap at the joints.
            block.AddComponent<engine::BoxCollider>().SetSize({WALL_BLOCK_DEPTH, wallHeight, length + 2});
        }
        first = last;
    }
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
    Piece(transform(), "Road", road, Surface("Road", roadColor, roadTexture, 0), true);

    // Walls: an inner face, a top and an outer face per section of each edge, drawn; what karts touch are
    // solid blocks behind the inner faces, thick enough that a fast kart pressing outwards cannot slip
    // through, as long as the wall runs straight enough (a whole straight is one block).
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    const float half = roadWidth / 2, thickness = 1.5f;
    const Vec3 up(0, wallHeight, 0);
    engine::GameObject& blocks = engine::GameObject::Create("WallBlocks", &transform());
    blocks.SetActive(false);
    auto walled = [&](int i) {
        return !IsOpen(static_cast<double>(i) / count) && !IsOpen(static_cast<double>((i + 1) % count) / count);
    };
    for (float side : {-1.f, 1.f}) {
        // Runs of walled sections, as the cross-sections they join; each run becomes as few blocks as fit it.
        std::vector<int> run;
        for (int i = 0; i < count; ++i) {
            if (!walled(i)) {
                if (run.size() >= 2) AddBlocks(blocks.transform(), centre, right, run, side);
                run.clear();
                continue;
            }
            if (run.empty()) run.push_back(i);
            run.push_back((i + 1) % count);
        }
        if (run.size() >= 2) AddBlocks(blocks.transform(), centre, right, run, side);
    }
    blocks.SetActive(true);
    for (float side : {-1.f, 1.f}) {
        for (int i = 0; i < count; ++i) {
            const int j = (i + 1) % count;
            if (!walled(i)) continue;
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
        }
    }
    auto walls = std::make_shared<engine::Mesh>(std::move(vertices), std::move(indices), "Walls");
    engine::Primitives::OrientToNormals(*walls);
    Piece(transform(), "Walls", walls, Surface("Walls", wallColor, wallTexture, wallTextureSize), false);

    // The ground, well below the lowest point of the road and wide enough to fill the view.
    Vec3 low = centre[0], high = centre[0];
    for (const Vec3& p : centre) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    const Vec3 extent = high - low;
    auto ground = std::make_shared<engine::Mesh>(engine::Primitives::Plane(extent.x + 3000, extent.z + 3000, 1, 1));
    engine::GameObject& floor = Piece(transform(), "Ground", ground, Surface("Ground", groundColor, groundTexture, groundTextureSize), false);
    floor.transform().SetLocalPosition({(low.x + high.x) / 2, low.y - GROUND_DEPTH, (low.z + high.z) / 2});
}
