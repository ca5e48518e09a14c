/*
 * Turns a list of placements into one mesh and hands it to the renderer. Awake calls Build, which
 * uses Merge to fill the mesh and also leaves it a function that can run Merge again later.
 * Collect then submits the finished mesh with the object's own transform, so placements are
 * relative to this object.
 */
#include "game/Map/Scenery.h"

#include <map>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldReader.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/Map/SceneryModels.h"

ENGINE_COMPONENT(Scenery, 0);

void Scenery::Reflect(engine::TypeBuilder<Scenery>& type) {
    engine::DeclareFields(type, engine::Field("model", &Scenery::model), engine::Field("placements", &Scenery::placements));
}

bool Scenery::Merge(const std::string& model, const std::vector<Placement>& placements,
                    std::vector<engine::Vertex>& vertices, std::vector<uint32_t>& indices) {
    // The first pass builds the variants and counts, the second copies. Variants 0, 1, 0 need two
    // builds for three copies. A failed build returns before the outputs are cleared, so they keep
    // their contents.
    std::map<int, engine::Mesh> variants;  // each colouring built once
    size_t vertexCount = 0, indexCount = 0;
    for (const Placement& p : placements) {
        auto [it, fresh] = variants.try_emplace(p.variant);
        if (fresh && !SceneryModels::Build(model, p.variant, it->second)) return false;
        vertexCount += it->second.vertices().size();
        indexCount += it->second.indexCount();
    }
    vertices.clear();
    indices.clear();
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);
    for (const Placement& p : placements) {
        const engine::Mesh& part = variants.at(p.variant);
        // Points are scaled, then turned, then moved: (1, 0, 0) with scale 2 and yaw 90 at (10, 0,
        // 0) becomes (2, 0, 0), (0, 0, -2) and finally (10, 0, -2).
        glm::mat4 place = glm::translate(glm::mat4(1.0f), p.position);
        place = glm::scale(glm::rotate(place, glm::radians(p.yaw), glm::vec3(0, 1, 0)), glm::vec3(p.scale));
        const glm::mat3 turn = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(p.yaw), glm::vec3(0, 1, 0)));
        // Indices are local to the part; after 100 vertices, a copy's index 5 becomes 105.
        const auto base = static_cast<uint32_t>(vertices.size());
        for (engine::Vertex v : part.vertices()) {
            v.position = glm::vec3(place * glm::vec4(v.position, 1.0f));
            v.normal = turn * v.normal;  // uniform scale: normals only turn
            vertices.push_back(v);
        }
        for (uint32_t i : part.indices()) indices.push_back(base + i);
    }
    return true;
}

bool Scenery::Build() {
    std::vector<engine::Vertex> vertices;
    std::vector<uint32_t> indices;
    if (!Merge(model, placements, vertices, indices)) return false;
    mesh_.SetData(std::move(vertices), std::move(indices));
    mesh_.SetName(model);
    // The placements make the same mesh again, so it lets its data go once the renderer has it.
    mesh_.SetSource([model = model, placements = placements](std::vector<engine::Vertex>& v, std::vector<uint32_t>& i) {
        // The result can be ignored, since these same captured copies have already merged once.
        Merge(model, placements, v, i);
    });
    return true;
}

void Scenery::Awake() {
    if (engine::Application::isHeadless()) return;
    if (!Build()) {
        engine::Log::Error("Scenery: no model \"" + model + "\" on " + gameObject().name());
        return;
    }
    SetSharedMaterial(engine::Material::Create(glm::vec4(1.0f), model));
}

void Scenery::Collect(engine::RenderFrame& frame) {
    // An empty placement list merges successfully into an empty mesh, which is skipped here.
    if (mesh_.indexCount() == 0 || !sharedMaterial()) return;
    frame.items.push_back({&mesh_, sharedMaterial().get(), transform().localToWorldMatrix()});
}
