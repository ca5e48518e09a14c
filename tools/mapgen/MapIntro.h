#pragma once

#include <string>

#include "MapDescription.h"
#include "MapLayout.h"
#include "MapTheme.h"
#include "SceneJson.h"
#include "engine/data/Json.h"

// A map's intro cinematic: a camera flying over the last stretch of the lap and down behind the starting
// grid, played by a timeline from the scene's start. The timeline also shows the skip button while it
// plays; stopping it (at its end or by that button) hands over to the race camera.
class MapIntro {
public:
    // The first seconds hold the opening shot: the loading screen still covers the scene's start.
    static constexpr double kHold = 1.5;
    static constexpr double kDuration = kHold + 5;

    // The camera's flight as an animation clip file's content.
    static engine::Json Clip(const MapLayout& layout);
    // Its resource path (without extension).
    static std::string ClipPath(const MapDescription& d) { return "Cinematics/" + d.scene + "Intro"; }
    // The camera and the timeline; returns the timeline player for the map and the skip button.
    static SceneJson::Component& Write(SceneJson& scene, const MapDescription& d, const MapTheme& theme,
                                       SceneJson::Node& skipButton);

    // Where the race camera takes over: behind and above the pole position, as the scene's rig places it.
    static constexpr double kFollowHeight = 7.5, kFollowBack = 5.5, kLookAhead = 10;
};
