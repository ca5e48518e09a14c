#pragma once

#include <string>
#include <vector>

#include "engine/core/Maths.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/JsonFields.h"
#include "engine/graphics/Mesh.h"
#include "engine/render/Renderer.h"

// One kind of a map's scenery (its trees, its rocks, its cranes...): the model of that name placed many
// times over, all merged into one mesh when the scene wakes, so the lot costs one draw and nothing per
// frame besides. Without a renderer that draws (a headless run) nothing is built.
class Scenery : public engine::Renderer {
public:
    static void Reflect(engine::TypeBuilder<Scenery>& type);

    struct Placement {
        engine::Vec3 position{0.0f};
        float yaw = 0;    // degrees about up
        float scale = 1;
        int variant = 0;  // which colouring of the model
        static constexpr auto Fields() {
            return std::make_tuple(engine::Field("position", &Placement::position), engine::Field("yaw", &Placement::yaw),
                                   engine::Field("scale", &Placement::scale), engine::Field("variant", &Placement::variant));
        }
    };

    std::string model;
    std::vector<Placement> placements;

    // Merges the placements into the mesh (false when the model is unknown). The mesh lets its data go
    // once drawn and merges it again, from the placements as they were, when it is read.
    bool Build();
    const engine::Mesh& mesh() const { return mesh_; }

    void Awake() override;
    void Collect(engine::RenderFrame& frame) override;

private:
    static bool Merge(const std::string& model, const std::vector<Placement>& placements,
                      std::vector<engine::Vertex>& vertices, std::vector<uint32_t>& indices);

    engine::Mesh mesh_;
};
