/*
 * Holds a fixed table of map looks and finds one by its exact name. The table is built on the
 * first lookup and then kept unchanged for the rest of the run, so the pointers handed out stay
 * valid. Each entry starts from the defaults in the struct and overrides them, so a value an entry
 * leaves out is the header's, not that of the entry before it.
 */
#include "MapTheme.h"

namespace {

// Each theme is filled in its own block with a fresh `t`, so nothing set for one theme carries
// over to the next.
std::vector<MapTheme> Themes() {
    std::vector<MapTheme> themes;
    {
        MapTheme t;
        t.name = "meadow";
        t.road = {"Textures/Asphalt", {1, 1, 1, 1}};
        // The third value is textureSize, the world units one repeat covers; the road gives none
        // and keeps 0.
        t.walls = {"Textures/Planks", {1.0, 0.95, 0.9, 1}, 6};
        t.ground = {"Textures/Grass", {1, 1, 1, 1}, 20};
        t.zenith = {0.22, 0.47, 0.88};
        t.horizon = {0.72, 0.86, 0.98};
        t.below = {0.45, 0.6, 0.4};
        t.sunColor = {1.0, 0.97, 0.85};
        // With no lightIntensity set here, this theme keeps the default of 1.0.
        t.sunElevation = 48;
        t.sunAzimuth = 35;
        t.ambient = {0.38, 0.42, 0.48};
        t.fogStart = 350;
        t.fogEnd = 950;
        t.gantryColor = {0.85, 0.12, 0.1};
        t.archColor = {1.0, 0.85, 0.15};
        // Each entry is model, count, minScale, maxScale and radius at scale 1, so the largest
        // tree reaches 5 * 2.4 = 12 units from its foot.
        t.scenery = {{"Tree", 110, 1.3, 2.4, 5}, {"Bush", 80, 0.8, 1.6, 2.5}, {"Rock", 25, 0.8, 1.8, 3.5}};
        themes.push_back(t);
    }
    {
        MapTheme t;
        t.name = "canyon";
        // The red is above 1: a colour here is a factor that is not held to the range 0 to 1.
        t.road = {"Textures/Dirt", {1.1, 0.82, 0.7, 1}};
        t.walls = {"Textures/Rock", {1, 1, 1, 1}, 8};
        t.ground = {"Textures/Rock", {0.92, 0.86, 0.8, 1}, 30};
        t.zenith = {0.3, 0.5, 0.82};
        t.horizon = {0.98, 0.78, 0.58};
        t.below = {0.7, 0.45, 0.3};
        t.sunColor = {1.0, 0.82, 0.55};
        t.sunElevation = 22;
        t.sunAzimuth = 250;
        t.lightIntensity = 1.05;
        t.ambient = {0.42, 0.34, 0.32};
        t.fogStart = 400;
        t.fogEnd = 1000;
        t.gantryColor = {0.2, 0.2, 0.22};
        t.archColor = {0.95, 0.55, 0.1};
        t.scenery = {{"Spire", 45, 0.8, 2.0, 9}, {"Rock", 45, 1.0, 2.5, 3.5}, {"Cactus", 25, 0.8, 1.3, 3}};
        themes.push_back(t);
    }
    {
        MapTheme t;
        t.name = "glacier";
        t.road = {"Textures/SnowRoad", {1, 1, 1, 1}};
        t.walls = {"Textures/Ice", {1, 1, 1, 1}, 6};
        t.ground = {"Textures/Snow", {1, 1, 1, 1}, 24};
        t.zenith = {0.45, 0.62, 0.85};
        t.horizon = {0.86, 0.92, 0.98};
        t.below = {0.85, 0.9, 0.95};
        t.sunColor = {1.0, 1.0, 0.95};
        t.sunElevation = 30;
        t.sunAzimuth = 140;
        t.lightIntensity = 0.9;
        t.ambient = {0.45, 0.5, 0.6};
        // Glacier and forest share the nearest fog start, and this fog also ends nearest of the
        // six.
        t.fogStart = 120;
        t.fogEnd = 620;
        t.gantryColor = {0.15, 0.35, 0.75};
        t.archColor = {0.3, 0.85, 0.95};
        t.scenery = {{"SnowPine", 90, 1.3, 2.2, 5}, {"IceBlock", 60, 0.8, 2.0, 5}};
        themes.push_back(t);
    }
    {
        MapTheme t;
        t.name = "harbor";
        t.road = {"Textures/Cobbles", {1, 1, 1, 1}};
        // These walls have a plain colour and no texture, so the repeat size is left at 0.
        t.walls = {"", {0.95, 0.75, 0.15, 1}};
        t.ground = {"Textures/Planks", {1, 1, 1, 1}, 16};
        t.zenith = {0.35, 0.5, 0.7};
        t.horizon = {0.78, 0.82, 0.86};
        t.below = {0.2, 0.38, 0.5};
        t.sunColor = {1.0, 0.93, 0.8};
        t.sunElevation = 35;
        t.sunAzimuth = 300;
        t.ambient = {0.4, 0.42, 0.47};
        t.fogStart = 250;
        t.fogEnd = 850;
        t.gantryColor = {0.1, 0.25, 0.55};
        t.archColor = {0.9, 0.3, 0.1};
        // Equal scale limits give every crate the same size, while a crane's reach varies from 16
        // to 16 * 1.3 = 20.8 units.
        t.scenery = {{"Crane", 14, 1.0, 1.3, 16}, {"Crate", 90, 1.0, 1.0, 7}, {"Buoy", 30, 1.0, 1.4, 2}};
        themes.push_back(t);
    }
    {
        MapTheme t;
        t.name = "forest";
        t.road = {"Textures/Dirt", {0.78, 0.8, 0.7, 1}};
        t.walls = {"Textures/Planks", {0.7, 0.55, 0.45, 1}, 5};
        t.ground = {"Textures/Needles", {1, 1, 1, 1}, 18};
        t.zenith = {0.3, 0.5, 0.65};
        t.horizon = {0.62, 0.74, 0.7};
        t.below = {0.3, 0.4, 0.3};
        t.sunColor = {1.0, 0.92, 0.7};
        t.sunElevation = 55;
        t.sunAzimuth = 80;
        t.lightIntensity = 0.95;
        t.ambient = {0.3, 0.38, 0.34};
        t.fogStart = 120;
        t.fogEnd = 650;
        t.gantryColor = {0.5, 0.3, 0.15};
        t.archColor = {0.95, 0.95, 0.9};
        // The three counts add up to 335 pieces, the most of any theme.
        t.scenery = {{"Pine", 260, 1.6, 2.8, 5}, {"Bush", 50, 0.8, 1.4, 2.5}, {"Rock", 25, 0.8, 1.6, 3.5}};
        themes.push_back(t);
    }
    {
        MapTheme t;
        t.name = "dunes";
        t.road = {"Textures/Slabs", {1, 1, 1, 1}};
        t.walls = {"Textures/Sand", {0.9, 0.7, 0.55, 1}, 6};
        t.ground = {"Textures/Sand", {1, 1, 1, 1}, 26};
        t.zenith = {0.12, 0.35, 0.8};
        t.horizon = {0.98, 0.9, 0.72};
        t.below = {0.9, 0.75, 0.5};
        t.sunColor = {1.0, 1.0, 0.9};
        t.sunElevation = 65;
        t.sunAzimuth = 190;
        t.lightIntensity = 1.1;
        t.ambient = {0.45, 0.4, 0.35};
        t.fogStart = 450;
        t.fogEnd = 1100;
        t.gantryColor = {0.1, 0.5, 0.45};
        t.archColor = {0.95, 0.2, 0.45};
        // The widest scenery of all: a dune at full scale reaches 20 * 1.6 = 32 units, which
        // matters for anything that keeps scenery off the road.
        t.scenery = {{"Dune", 40, 0.8, 1.6, 20}, {"Cactus", 60, 0.8, 1.5, 3}, {"Rock", 15, 0.8, 1.5, 3.5}};
        themes.push_back(t);
    }
    return themes;
}

}  // namespace

// The static is initialised once, and being const it never reallocates, which is what keeps
// earlier results valid.
const MapTheme* MapTheme::Find(const std::string& name) {
    static const std::vector<MapTheme> themes = Themes();
    // The comparison is case-sensitive: "meadow" is found, "Meadow" is not. If two themes shared a
    // name, the first would win.
    for (const MapTheme& t : themes)
        if (t.name == name) return &t;
    // An unknown name gives null, not a fallback theme.
    return nullptr;
}
