#pragma once

#include <string>

#include "MapDescription.h"
#include "MapLayout.h"
#include "SceneJson.h"
#include "engine/data/Json.h"

// The map scene and the map's data asset, as files of the engine's forms.
class MapSceneWriter {
public:
    static engine::Json Scene(const MapDescription& description, const MapLayout& layout);
    static engine::Json MapDataAsset(const MapDescription& description);
    // The data asset's resource path.
    static std::string MapDataPath(const MapDescription& description);

private:
    // The race HUD: joystick, time labels, ability buttons, skip button, countdown and the screen fade.
    // Returns the skip button's object.
    static SceneJson::Node& WriteHud(SceneJson& scene);
};
