#pragma once

#include <string>
#include <utility>
#include <vector>

#include "MapDescription.h"
#include "MapLayout.h"
#include "SceneJson.h"
#include "engine/data/Json.h"

// The track pieces and hazards of a map scene, from the description's pieces: boost pads, ramps, snow
// blocks, tanks, obstacles, monsters (standing and walking) and the water body, with the shared files
// they use (the monsters' and tanks' animation clips, the explosion effect).
class MapPieces {
public:
    static constexpr double ROAD_CLEARANCE = 4;  // how far inside the walls a piece on the road keeps

    // Adds the pieces under `mapNode`.
    static void Write(SceneJson& scene, SceneJson::Node& mapNode, const MapDescription& description,
                      const MapLayout& layout);
    // Moves the computer karts' route points beside the hazards on the road to their far side, so a kart
    // that heads for them does not drive into one again and again.
    static void RouteAround(const MapDescription& description, MapLayout& layout);
    // Resource paths (without extension) and documents of the files every map's pieces share.
    static std::vector<std::pair<std::string, engine::Json>> SharedFiles();
};
