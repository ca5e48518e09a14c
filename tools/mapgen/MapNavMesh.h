#pragma once

#include <string>

#include "MapDescription.h"
#include "MapLayout.h"
#include "SceneJson.h"

// The map's navigation mesh, baked from its road when the map is made (the road is the same ribbon the
// track builder lays at load): the walking monsters and any roaming agent walk on it.
class MapNavMesh {
public:
    // The baked mesh's resource path, and the surface in the scene that names it.
    static std::string Path(const MapDescription& description);
    static void WriteSurface(SceneJson& scene, SceneJson::Node& mapNode, const MapDescription& description);
    // The mesh as stored text; empty (with `error`) when nothing walkable came of the road.
    static std::string Bake(const MapDescription& description, const MapLayout& layout, std::string& error);
};
