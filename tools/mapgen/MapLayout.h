#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "MapDescription.h"
#include "engine/spline/Spline.h"

// Everything a map scene places, worked out from its description: the track's centre line (a closed
// spline through points sampled along the rounded polygon), and the poses of the finish line,
// checkpoints, spawn points, route points and kill zones taken from that same spline, so they agree with
// what the game projects at run time.
struct MapLayout {
    struct Pose {
        glm::dvec3 position{0.0};
        glm::dquat rotation{1, 0, 0, 0};
    };
    struct Box {
        Pose pose;
        glm::dvec3 size{1.0};
    };

    std::vector<glm::dvec3> controlPoints;  // the spline's points; the first one is the finish line
    engine::Spline spline;
    double length = 0;
    double minRadius = 0;      // tightest curvature radius of the centre line
    double minRadiusAt = 0;    // and the fraction where it is
    Pose finish;
    glm::dvec3 finishSize{1.0};
    std::vector<Pose> checkpoints;
    std::vector<Pose> playerSpawns;
    std::vector<Pose> botSpawns;
    std::vector<glm::dvec3> route;  // for every lap of the race, ending just past the finish line
    std::vector<double> routeDistance;  // of each route point, along the race from the finish line
    std::vector<Box> killZones;
    glm::dvec3 boundsMin{0.0}, boundsMax{0.0};

    // Builds the layout; false with the faults in `errors` (corners too tight for their radii).
    static bool Build(const MapDescription& description, MapLayout& out, std::vector<std::string>& errors);

    // The pose on the centre line at `fraction`, `side` units to the right and `lift` units up.
    Pose At(double fraction, double side = 0, double lift = 0) const;
};
