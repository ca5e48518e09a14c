#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Marks the walkable geometry of a scene: the solid colliders without a body on its object and below it
// (boxes and meshes as they are, spheres and capsules as their boxes), of area `defaultArea` unless a
// NavMeshArea above them says otherwise. Geometry given as data replaces the colliders. The navigation
// mesh is built from every enabled surface before the next navigation update.
class NavMeshSurface : public Component {
public:
    int defaultArea() const { return defaultArea_; }
    void SetDefaultArea(int area);
    const NavMeshBuildSettings& settings() const { return settings_; }
    void SetSettings(const NavMeshBuildSettings& settings);
    void SetSource(NavMeshSource source);

    // Adds this surface's triangles, in world space, to `out`.
    void Collect(NavMeshSource& out) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshSurface>& type);

private:
    int defaultArea_ = 0;
    NavMeshBuildSettings settings_;
    std::optional<NavMeshSource> source_;
};

}  // namespace engine
