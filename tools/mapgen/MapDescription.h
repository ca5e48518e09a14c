#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/Json.h"

// The short, hand-edited form of a map: the corners of the track's polygon with the radius each one is
// rounded with, the road's width, where checkpoints and open edges stand along a lap, and the map's data
// asset. The generator turns it into the map scene and the data asset.
struct MapDescription {
    struct Corner {
        double x = 0, z = 0;
        double radius = 150;
        double y = 0;  // road height through the corner; straights blend between corners
    };

    std::string scene;         // the scene's name, also the file name under Scenes/Maps/
    engine::Json mapData;      // fields of the MapData asset, written as they are
    int nbLaps = 3;
    double roadWidth = 40;
    double wallHeight = 2.5;
    std::vector<Corner> corners;       // in driving order; the finish line is halfway along the first edge
    std::vector<double> checkpoints;   // lap fractions, ascending, in (0, 1)
    std::vector<std::pair<double, double>> openEdges;  // lap fractions without walls, where karts can fall
    // A track piece or hazard, at a lap fraction, `side` units to the right of the centre line. Kinds:
    // "BoostPad", "Ramp", "SnowBlock", "Tank" (beside the road, on the side `side` points to), "Obstacle"
    // (look "Crate" or "Rock", an optional upward `push`), "Monster" and "WalkingMonster" (look "Troll" or
    // "Yeti"; a walker's `walk` is "backAndForth" or "path" to the lap fraction `to`, or "roam" within
    // `radius`) and "Water" (the map's one water body, beside the road).
    struct Piece {
        std::string kind;
        double at = 0;
        double side = 0;
        std::string look;
        double push = 0;
        std::string walk;
        double to = 0;
        double radius = 0;
    };
    static const std::vector<std::string>& PieceKinds();
    std::vector<Piece> pieces;
    double routeSpacing = 50;          // distance between the computer karts' route points
    int botCount = 5;
    bool introCinematic = false;
    std::string theme = "meadow";      // the place's look (MapTheme)

    // Reads and checks a description; null with every fault in `errors`.
    static std::optional<MapDescription> Parse(const engine::Json& json, const std::string& source,
                                               std::vector<std::string>& errors);
};
