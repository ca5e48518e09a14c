/*
 * Turns a shared mesh into collision triangles on demand: setting a mesh announces the change, and
 * Shape() copies positions and indices into a cache keyed by mesh id and revision.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/graphics/Mesh.h"

#include "engine/assets/FieldReader.h"

namespace engine {

ENGINE_COMPONENT(MeshCollider, 0);

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type) { DeclareFields(type, Field("isTrigger", &MeshCollider::isTrigger_)); }

void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    // Stored before the announcement, so a refresh that asks for the shape sees the new mesh.
    sharedMesh_ = std::move(mesh);
    ShapeChanged();
}

ShapeDesc MeshCollider::Shape() const {
    ShapeDesc d;
    d.type = ShapeType::Mesh;
    if (!sharedMesh_) {
        // With the cache dropped, setting the same mesh again copies it afresh, though its id and
        // revision still match.
        triangles_.reset();
        return d;
    }
    // Copied once per revision of the mesh; an unchanged mesh gives the same data, so nothing is rebuilt.
    if (!triangles_ || meshId_ != sharedMesh_->id() || meshRevision_ != sharedMesh_->revision()) {
        auto data = std::make_shared<TriangleMeshData>();
        data->vertices.reserve(sharedMesh_->vertices().size());
        for (const Vertex& v : sharedMesh_->vertices()) data->vertices.push_back(v.position);
        data->indices = sharedMesh_->indices();
        triangles_ = std::move(data);
        meshId_ = sharedMesh_->id();
        meshRevision_ = sharedMesh_->revision();
    }
    d.mesh = triangles_;
    return d;
}

}  // namespace engine
