#include "engine/render/MeshFilter.h"

#include <map>

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace engine {

ENGINE_COMPONENT(MeshFilter, 0);

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& type) { DeclareFields(type, Field("primitive", &MeshFilter::primitive_)); }

std::shared_ptr<Mesh> MeshFilter::UnitPrimitive(const std::string& name) {
    // Made once each and kept for the run, like loaded assets.
    static auto* meshes = new std::map<std::string, std::shared_ptr<Mesh>>();
    if (auto it = meshes->find(name); it != meshes->end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    if (name == "Box") mesh = std::make_shared<Mesh>(Primitives::Box(glm::vec3(1.0f)));
    else if (name == "Sphere") mesh = std::make_shared<Mesh>(Primitives::Sphere(0.5f, 16, 10));
    else if (name == "Cylinder") mesh = std::make_shared<Mesh>(Primitives::Cylinder(0.5f, 1.0f, 16));
    else if (name == "Capsule") mesh = std::make_shared<Mesh>(Primitives::Capsule(0.5f, 2.0f, 16, 10));
    else if (name == "Plane") mesh = std::make_shared<Mesh>(Primitives::Plane(1.0f, 1.0f));
    else return nullptr;
    (*meshes)[name] = mesh;
    return mesh;
}

void MeshFilter::Awake() {
    if (mesh_ || primitive_.empty()) return;
    mesh_ = UnitPrimitive(primitive_);
    if (!mesh_) Log::Error("MeshFilter: no primitive \"" + primitive_ + "\" on " + gameObject().name());
}

}  // namespace engine
