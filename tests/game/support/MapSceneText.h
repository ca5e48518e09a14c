#pragma once

#include <string>

namespace testsupport {

// A map scene in small: the map with its track line and spawn point, a placeholder kart, the player and
// the camera rig. `label` names its map object, so a test can tell two maps apart.
inline std::string MapSceneText(const std::string& label) {
    return R"({"objects": [
      {"id": 1, "name": ")" + label + R"(", "components": [
         {"id": 2, "type": "Map", "fields": {"tKartSpawns": [{"object": 5}], "track": {"component": 4}, "timer": {"component": 3}}},
         {"id": 3, "type": "Timer"}],
       "children": [
         {"name": "Track", "components": [
            {"id": 6, "type": "SplineContainer", "fields": {"points": [[0, 0, 0], [0, 0, 100], [100, 0, 100], [100, 0, 0]]}},
            {"id": 4, "type": "Track", "fields": {"splineTrack": {"component": 6}}}]},
         {"id": 5, "name": "Spawn0", "transform": {"position": [0, 1, 50], "rotation": [0, 90, 0]}},
         {"name": "PlaceholderKart", "components": [{"type": "Kart"}]}]},
      {"name": "Player", "components": [{"type": "Player"}]},
      {"name": "Cam", "components": [{"type": "Cam"}]}]})";
}

}  // namespace testsupport
