/*
 * Gives an object its mesh: Awake turns the primitive name from scene data into a mesh shared by
 * the filters that use that name. UnitPrimitive builds each shape on first request and hands out
 * the same pointer afterwards, so a change to that mesh shows on all its users.
 */
#include "engine/render/MeshFilter.h"

#include <array>
#include <string_view>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace engine {

ENGINE_COMPONENT(MeshFilter, 0);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) { DeclareFields(type, Field("primitive", &MeshFilter::primitive_)); }

std::shared_ptr<Mesh> MeshFilter::UnitPrimitive(const std::string& name) {
    // Made once each and kept for the run, like loaded assets; five names, looked up in order.
    struct Primitive {
        std::string_view name;
        Mesh (*make)();
        std::shared_ptr<Mesh> mesh;
    };
    static auto* primitives = new std::array<Primitive, 5>{{
        {"Box", [] { return Primitives::Box(glm::vec3(1.0f)); }, nullptr},
        {"Sphere", [] { return Primitives::Sphere(0.5f, 16, 10); }, nullptr},
        {"Cylinder", [] { return Primitives::Cylinder(0.5f, 1.0f, 16); }, nullptr},
        {"Capsule", [] { return Primitives::Capsule(0.5f, 2.0f, 16, 10); }, nullptr},
        {"Plane", [] { return Primitives::Plane(1.0f, 1.0f); }, nullptr},
    }};
    for (Primitive& primitive : *primitives) {
        // The match is exact and case-sensitive; an unknown or empty name falls through to null.
        if (primitive.name != name) continue;
        if (!primitive.mesh) primitive.mesh = std::make_shared<Mesh>(primitive.make());
        return primitive.mesh;
    }
    return nullptr;
}

void MeshFilter::Awake() {
    // A mesh set before Awake wins over the named primitive.
    if (mesh_ || primitive_.empty()) return;
    mesh_ = UnitPrimitive(primitive_);
    if (!mesh_) Log::Error("MeshFilter: no primitive \"" + primitive_ + "\" on " + gameObject().name());
}

}  // namespace engine
