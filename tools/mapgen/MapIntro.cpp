/*
 * Builds a map's opening camera flight and the scene objects that play it. Clip turns five shots,
 * each a camera place and a point to look at, into position and angle keys; Write adds an inactive
 * camera and a timeline that switches it on and runs the clip on it. The two meet through
 * ClipPath, so the clip has to be stored under that path, and both take their length from
 * kDuration.
 */
#include "MapIntro.h"

#include <cmath>
#include <vector>

namespace {

using engine::Json;

struct Shot {
    double time;
    glm::dvec3 from, at;
};

}  // namespace

Json MapIntro::Clip(const MapLayout& layout) {
    auto along = [&](double fraction, double side, double lift) { return layout.At(fraction, side, lift).position; };
    const MapLayout::Pose& pole = layout.playerSpawns.front();
    const glm::dquat heading = SceneJson::Yaw(pole.rotation);
    // The first two keys are equal, which keeps the camera still until kHold; the keys fall at 0,
    // 1.5, 3.5, 5.1 and 6.5 seconds.
    const std::vector<Shot> shots = {
        {0.0, along(0.62, -90, 80), along(0.72, 0, 0)},
        {kHold, along(0.62, -90, 80), along(0.72, 0, 0)},
        {kHold + 2.0, along(0.8, -50, 45), along(0.88, 0, 0)},
        {kHold + 3.6, along(0.94, 25, 18), along(0.0, 0, 0)},
        {kDuration, pole.position + heading * glm::dvec3(0, kFollowHeight, -kFollowBack),
         pole.position + heading * glm::dvec3(0, 0, kLookAhead)},
    };
    Json position = Json::array(), euler = Json::array();
    double lastYaw = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        const glm::dvec3 d = shots[i].at - shots[i].from;
        // Yaw 0 faces +z. After a yaw of 170, a raw -170 is stored as 190: remainder(-340, 360) is
        // 20, a short turn instead of 340 degrees back.
        double yaw = glm::degrees(std::atan2(d.x, d.z));
        // Turn the short way round from the last shot, so the camera never spins between keys.
        if (i > 0) yaw = lastYaw + std::remainder(yaw - lastYaw, 360.0);
        lastYaw = yaw;
        const double pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));  // positive looks down
        position.push_back({{"time", shots[i].time}, {"value", SceneJson::Vec(shots[i].from)}});
        euler.push_back({{"time", shots[i].time}, {"value", SceneJson::Vec({pitch, yaw, 0})}});
    }
    return {{"length", kDuration},
            {"wrapMode", 0},
            {"curves", Json::array({{{"path", ""}, {"property", 0}, {"keys", position}},
                                    {{"path", ""}, {"property", 1}, {"keys", euler}}})}};
}

SceneJson::Component& MapIntro::Write(SceneJson& scene, const MapDescription& d, const MapTheme& theme,
                                      SceneJson::Node& skipButton) {
    // Above the race camera (its depth) while the timeline has it switched on.
    SceneJson::Node& cameraNode = scene.Object(nullptr, "IntroCamera");
    // Starts switched off; the timeline's activation turns it on from 0 to kDuration, the same
    // span as the skip button.
    cameraNode.active = false;
    scene.Add(cameraNode, "Camera").fields = {{"depth", 10}, {"fieldOfView", 70},
                                              {"backgroundColor", SceneJson::Color(theme.horizon)}};
    SceneJson::Node& intro = scene.Object(nullptr, "IntroCinematic");
    auto& timeline = scene.Add(intro, "TimelinePlayer");
    timeline.fields = {{"duration", kDuration},
                       {"playOnAwake", true},
                       {"activations", Json::array({{{"target", cameraNode.ref()}, {"start", 0}, {"end", kDuration}},
                                                    {{"target", skipButton.ref()}, {"start", 0}, {"end", kDuration}}})},
                       {"animations", Json::array({{{"target", cameraNode.ref()}, {"clip", ClipPath(d)}, {"start", 0}}})}};
    return timeline;
}
