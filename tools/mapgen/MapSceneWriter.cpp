#include "MapSceneWriter.h"

#include <string>

#include "SceneJson.h"

namespace {

using engine::Json;
using Node = SceneJson::Node;

glm::dquat Yaw(glm::dquat rotation) {
    // Spawn points and route markers stand upright, facing along the track.
    const glm::dvec3 forward = rotation * glm::dvec3(0, 0, 1);
    const double yaw = std::atan2(forward.x, forward.z);
    return glm::angleAxis(yaw, glm::dvec3(0, 1, 0));
}

void BoxTrigger(SceneJson& scene, Node& node, glm::dvec3 size) {
    auto& box = scene.Add(node, "BoxCollider");
    box.fields["isTrigger"] = true;
    box.fields["size"] = SceneJson::Vec(size);
}

}  // namespace

Json MapSceneWriter::Scene(const MapDescription& d, const MapLayout& layout) {
    SceneJson scene;

    // The map root: the race flow, its clock and (from the opponents' side) the computer-kart manager.
    Node& mapNode = scene.Object(nullptr, "Map");
    auto& map = scene.Add(mapNode, "Map");
    auto& timer = scene.Add(mapNode, "Timer");

    Node& trackNode = scene.Object(&mapNode, "Track");
    auto& spline = scene.Add(trackNode, "SplineContainer");
    {
        Json points = Json::array();
        for (const glm::dvec3& p : layout.controlPoints) points.push_back(SceneJson::Vec(p));
        spline.fields["points"] = points;
        spline.fields["closed"] = true;
    }
    auto& track = scene.Add(trackNode, "Track");
    auto& road = scene.Add(trackNode, "TrackBuilder");
    road.fields["spline"] = spline.ref();
    road.fields["roadWidth"] = SceneJson::Round(d.roadWidth);
    road.fields["wallHeight"] = SceneJson::Round(d.wallHeight);
    {
        Json open = Json::array();
        for (const auto& [from, to] : d.openEdges) open.push_back(Json::array({from, to}));
        road.fields["openEdges"] = open;
    }

    // Checkpoints are armed one at a time by the track, so they start disarmed.
    Json checkPoints = Json::array();
    for (size_t i = 0; i < layout.checkpoints.size(); ++i) {
        const MapLayout::Pose& pose = layout.checkpoints[i];
        Node& node = scene.Object(&trackNode, "CheckPoint" + std::to_string(i), pose.position, Yaw(pose.rotation));
        checkPoints.push_back(scene.Add(node, "CheckPoint", false).ref());
    }
    Node& finish = scene.Object(&trackNode, "FinishLine", layout.finish.position, Yaw(layout.finish.rotation));
    scene.Add(finish, "FinishLine");
    BoxTrigger(scene, finish, layout.finishSize);
    track.fields["nbLaps"] = d.nbLaps;
    track.fields["splineTrack"] = spline.ref();
    track.fields["checkPoints"] = checkPoints;

    Node& spawns = scene.Object(&mapNode, "KartSpawns");
    Json tKartSpawns = Json::array();
    for (size_t i = 0; i < layout.playerSpawns.size(); ++i) {
        const MapLayout::Pose& pose = layout.playerSpawns[i];
        tKartSpawns.push_back(scene.Object(&spawns, "Spawn" + std::to_string(i), pose.position, Yaw(pose.rotation)).ref());
    }

    // Where the computer-kart manager finds its spawn points and route (its component joins the map object).
    Node& botSpawns = scene.Object(&mapNode, "BotSpawns");
    for (size_t i = 0; i < layout.botSpawns.size(); ++i) {
        const MapLayout::Pose& pose = layout.botSpawns[i];
        scene.Object(&botSpawns, "BotSpawn" + std::to_string(i), pose.position, Yaw(pose.rotation));
    }
    Node& botPositions = scene.Object(&mapNode, "BotPositions");
    for (size_t i = 0; i < layout.route.size(); ++i)
        scene.Object(&botPositions, "Spot" + std::to_string(i), layout.route[i]);

    // The zone's trigger boxes are its children; the kinematic body gathers their notifications on it.
    Node& killZones = scene.Object(&mapNode, "KillZones");
    auto& zoneBody = scene.Add(killZones, "Rigidbody");
    zoneBody.fields["isKinematic"] = true;
    zoneBody.fields["useGravity"] = false;
    scene.Add(killZones, "KillZone");
    for (size_t i = 0; i < layout.killZones.size(); ++i) {
        const MapLayout::Box& box = layout.killZones[i];
        Node& node = scene.Object(&killZones, "Zone" + std::to_string(i), box.pose.position, Yaw(box.pose.rotation));
        BoxTrigger(scene, node, box.size);
    }

    // The kart the scene is edited with; the race deactivates it before it spawns the player's kart.
    const MapLayout::Pose& pole = layout.playerSpawns.front();
    Node& placeholder = scene.Object(&mapNode, "PlaceholderKart", pole.position, Yaw(pole.rotation));
    scene.Add(placeholder, "Kart");

    map.fields["mapData"] = MapDataPath(d);
    map.fields["tKartSpawns"] = tKartSpawns;
    map.fields["track"] = track.ref();
    map.fields["timer"] = timer.ref();

    Node& playerNode = scene.Object(nullptr, "Player");
    scene.Add(playerNode, "Player");

    // The camera rig: the engine camera and the two virtual cameras it blends between.
    Node& camNode = scene.Object(nullptr, "Cam", pole.position, Yaw(pole.rotation));
    auto& cam = scene.Add(camNode, "Cam");
    Node& cameraNode = scene.Object(&camNode, "ZdCamera");
    auto& camera = scene.Add(cameraNode, "Camera");
    camera.fields["farClipPlane"] = 3000;
    cam.fields["zdCamera"] = camera.ref();

    Node& environment = scene.Object(nullptr, "Environment");
    Node& sun = scene.Object(&environment, "Sun", glm::dvec3(0, 100, 0),
                             glm::angleAxis(glm::radians(50.0), glm::dvec3(1, 0, 0)));
    scene.Add(sun, "Light");

    // The HUD (race HUD, countdown, ability buttons, skip button, joystick) and the screen fade join here.
    scene.Object(nullptr, "HUD");
    return scene.Document();
}

Json MapSceneWriter::MapDataAsset(const MapDescription& d) { return {{"type", "MapData"}, {"fields", d.mapData}}; }

std::string MapSceneWriter::MapDataPath(const MapDescription& d) {
    return "DataAssets/Maps/" + d.mapData.value("mapName", d.scene);
}
