#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Marks the walkable geometry of a scene: the solid colliders without a body on its object and below it
// (boxes and meshes as they are, spheres and capsules as their boxes), of area `defaultArea` unless a
// NavMeshArea above them says otherwise. Geometry given as data replaces the colliders. The navigation
// mesh is built from every enabled surface before the next navigation update. A surface that names a baked
// mesh (a text asset written by NavMesh::Save) gives that mesh instead, and nothing is built.
class NavMeshSurface : public Component {
public:
    int defaultArea() const { return defaultArea_; }
    void SetDefaultArea(int area);
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings);
    void SetSource(NavMeshSource source);
    // The baked mesh's resource path; empty when the mesh is built from geometry.
    const std::string& bakedMesh() const { return bakedMesh_; }
    void SetBakedMesh(std::string path);

    // Adds this surface's triangles, in world space, to `out`.
    void Collect(NavMeshSource& out) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& type);

private:
    int defaultArea_ = 0;
    NavMeshBuildSettings settings_;
    std::optional<NavMeshSource> source_;
    std::string bakedMesh_;
};

}  // namespace engine
