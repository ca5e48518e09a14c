#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/graphics/Mesh.h"

namespace engine {

// Holds the mesh that the object's MeshRenderer draws. Scene data names one of the unit primitives
// ("Box", "Sphere", "Cylinder", "Capsule", "Plane"; 1 across), shared by every filter that names it, and
// the object's scale sizes it.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The shared unit primitive of that name, or null.
    static std::shared_ptr<Mesh> UnitPrimitive(const std::string& name);

    void Awake() override;
    static void Reflect(TypeBuilder<MeshFilter>& type);

private:
    std::shared_ptr<Mesh> mesh_;
    std::string primitive_;
};

}  // namespace engine
