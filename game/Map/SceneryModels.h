#pragma once

#include <string>

#include "engine/graphics/Mesh.h"

// The low-poly models that dress a map beside its road, built from primitives with their colours in the
// vertices: "Tree", "Bush", "Pine", "SnowPine", "Rock", "Spire", "IceBlock", "Crane", "Crate", "Dune",
// "Cactus", "Buoy". Standing on the origin, Y up, about one model's size in world units. `variant` picks
// one of a few colourings (a crate's paint, a rock's shade), so placements need not all look alike.
class SceneryModels {
public:
    // False for an unknown name (the mesh is left empty).
    static bool Build(const std::string& name, int variant, engine::Mesh& out);
};
