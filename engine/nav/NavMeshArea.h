#pragma once

#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace engine {

// Gives the colliders on its object and below it an area type in the navigation mesh of the surface above
// them; NavMeshSource::kNotWalkable makes them obstacles.
class NavMeshArea : public Component {
public:
    int area() const { return area_; }
    void SetArea(int area) { area_ = area; }

    static void Reflect(TypeBuilder<NavMeshArea>& type);

private:
    int area_ = NavMeshSource::kNotWalkable;
};

}  // namespace engine
