#pragma once

#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// A triangle mesh taken from a mesh asset (a road ribbon, a terrain piece). Meant for static geometry and
// triggers; moving bodies should use the simple shapes.
class MeshCollider : public Collider {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    ShapeDesc Shape() const override;

    static void Reflect(TypeBuilder<MeshCollider>& type);

private:
    std::shared_ptr<const Mesh> sharedMesh_;
    // The mesh's triangles as the physics world takes them, remade when the mesh changes.
    mutable std::shared_ptr<const TriangleMeshData> triangles_;
    mutable uint64_t meshId_ = 0;
    mutable uint64_t meshRevision_ = 0;
};

}  // namespace engine
