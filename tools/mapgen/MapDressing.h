#pragma once

#include "MapDescription.h"
#include "MapLayout.h"
#include "MapTheme.h"
#include "SceneJson.h"

// Dresses a map scene as its theme's place: the materials of its road, walls and ground, the sky with its
// sun and fog, the scenery beside the road, the start and finish gantry and the checkpoint arches. None of
// it touches what karts drive on or collide with.
class MapDressing {
public:
    // The track builder's materials.
    static void Surfaces(const MapTheme& theme, SceneJson::Component& trackBuilder);
    // The sun, sky and fog under a new "Environment" root, which it returns.
    static SceneJson::Node& Environment(SceneJson& scene, const MapTheme& theme);
    // Scenery under `parent`, each kind one object; placements keep `clearance` units clear of the road's
    // edge and stand on the ground (`groundY`).
    static void Scenery(SceneJson& scene, SceneJson::Node& parent, const MapTheme& theme, const MapDescription& d,
                        const MapLayout& layout, double groundY);
    // The gantry over the start and finish line, with the line painted on the road, and an arch over
    // every checkpoint.
    static void Gantries(SceneJson& scene, SceneJson::Node& parent, const MapTheme& theme, const MapDescription& d,
                         const MapLayout& layout);

    static constexpr double kClearance = 14;  // between the road's edge and any scenery
    static constexpr double kSpread = 380;    // how far scenery reaches beyond the track's bounds
};
