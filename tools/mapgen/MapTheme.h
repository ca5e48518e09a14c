#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

// What a kind of place looks like: the materials of its ground, road and walls, its sky, sun and fog, and
// the scenery that stands beside its road. A map description names its theme; the map generator dresses
// the scene from it.
struct MapTheme {
    struct Surface {
        std::string texture;  // resource path of a texture, or empty
        glm::dvec4 color{1.0};
        double textureSize = 0;  // world units a repeat covers (walls, ground)
    };
    struct SceneryKind {
        std::string model;         // a model of the game's scenery models
        int count = 0;
        double minScale = 1, maxScale = 1;
        double radius = 5;         // how far the model reaches from its foot, at scale 1
    };

    std::string name;
    Surface road, walls, ground;
    glm::dvec3 zenith{0.3, 0.5, 0.85}, horizon{0.75, 0.85, 0.95}, below{0.5, 0.55, 0.6};
    glm::dvec3 sunColor{1.0, 0.95, 0.85};
    double sunElevation = 50, sunAzimuth = 30;  // degrees: above the horizon, and clockwise from +Z
    double lightIntensity = 1.0;
    glm::dvec3 ambient{0.35, 0.38, 0.45};
    double fogStart = 300, fogEnd = 900;  // the fog's colour is the horizon's
    glm::dvec3 gantryColor{0.9, 0.1, 0.1}, archColor{1.0, 0.8, 0.1};
    std::vector<SceneryKind> scenery;

    // The theme of that name (meadow, canyon, glacier, harbor, forest, dunes), or null.
    static const MapTheme* Find(const std::string& name);
};
