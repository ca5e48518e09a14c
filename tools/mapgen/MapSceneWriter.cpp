#include "MapSceneWriter.h"

#include <algorithm>
#include <string>

#include "MapDressing.h"
#include "MapIntro.h"
#include "MapNavMesh.h"
#include "MapPieces.h"
#include "SceneJson.h"
#include "game/Map/TrackBuilder.h"

namespace {

using engine::Json;
using Node = SceneJson::Node;

glm::dquat Yaw(glm::dquat rotation) { return SceneJson::Yaw(rotation); }

void BoxTrigger(SceneJson& scene, Node& node, glm::dvec3 size) {
    auto& box = scene.Add(node, "BoxCollider");
    box.fields["isTrigger"] = true;
    box.fields["size"] = SceneJson::Vec(size);
}

// A rectangle of the canvas: anchors (fractions of the parent) and a size in canvas units.
Node& Widget(SceneJson& scene, Node* parent, const std::string& name, glm::dvec2 anchorMin, glm::dvec2 anchorMax,
             glm::dvec2 size = {0, 0}, glm::dvec2 position = {0, 0}) {
    Node& node = scene.Object(parent, name);
    scene.Add(node, "RectTransform").fields = {{"anchorMin", Json::array({anchorMin.x, anchorMin.y})},
                                               {"anchorMax", Json::array({anchorMax.x, anchorMax.y})},
                                               {"sizeDelta", Json::array({size.x, size.y})},
                                               {"anchoredPosition", Json::array({position.x, position.y})}};
    return node;
}

Json Color(double r, double g, double b, double a = 1) { return Json::array({r, g, b, a}); }

SceneJson::Component& Label(SceneJson& scene, Node& node, double fontSize, int alignment, const std::string& text = "") {
    return scene.Label(node, text, {{"fontSize", fontSize}, {"alignment", alignment}, {"color", Color(1, 1, 1)}, {"raycastTarget", false}});
}

// A time with its icon, for the race HUD; returns its UITime.
SceneJson::Component& TimeLabel(SceneJson& scene, Node& parent, const std::string& name, glm::dvec2 anchor) {
    Node& node = Widget(scene, &parent, name, anchor, anchor, {520, 120});
    auto& time = scene.Add(node, "UITime");
    Node& icon = Widget(scene, &node, "Icon", {0, 0.5}, {0, 0.5}, {110, 110}, {55, 0});
    auto& image = scene.Add(icon, "UiImage");
    image.fields["raycastTarget"] = false;
    Node& text = Widget(scene, &node, "Time", {0, 0}, {1, 1}, {-130, 0}, {65, 0});
    auto& label = Label(scene, text, 72, 3, "00:00:00");
    time.fields = {{"tTime", label.ref()}, {"spriteIcon", image.ref()}};
    return time;
}

constexpr int kMiddleLeft = 3;
constexpr int kMiddleCenter = 4;

}  // namespace

SceneJson::Node& MapSceneWriter::WriteHud(SceneJson& scene) {
    Node& canvas = scene.Object(nullptr, "HUD");
    scene.Add(canvas, "RectTransform");
    scene.Add(canvas, "Canvas").fields["sortingOrder"] = 10;
    scene.Add(canvas, "CanvasScaler").fields["screenMatchMode"] = 1;  // the whole layout fits any window

    // Under the buttons: a drag anywhere else moves the joystick, whose origin is where the finger goes down.
    Node& joystickNode = Widget(scene, &canvas, "Joystick", {0.5, 0.18}, {0.5, 0.18}, {400, 400});
    Node& bg = Widget(scene, &joystickNode, "Bg", {0.5, 0.5}, {0.5, 0.5}, {400, 400});
    auto& bgImage = scene.Add(bg, "UiImage");
    bgImage.fields = {{"sprite", "Sprites/UI/Ring"}, {"color", Color(1, 1, 1, 0.35)}, {"raycastTarget", false}};
    Node& point = Widget(scene, &joystickNode, "Point", {0.5, 0.5}, {0.5, 0.5}, {170, 170});
    auto& pointImage = scene.Add(point, "UiImage");
    pointImage.fields = {{"sprite", "Sprites/UI/Circle"}, {"color", Color(1, 1, 1, 0.6)}, {"raycastTarget", false}};
    auto& joystick = scene.Add(joystickNode, "UiJoystick");
    joystick.fields = {{"iBg", bgImage.ref()}, {"iPoint", pointImage.ref()}};
    scene.Add(joystickNode, "UiJoystickDesktopInput");

    auto& currentTime = TimeLabel(scene, canvas, "CurrentTime", {0.27, 0.95});
    auto& bestTime = TimeLabel(scene, canvas, "BestTime", {0.73, 0.95});
    Json abilityButtons = Json::array();

    // The two ability buttons, bottom left and right, clear of the banner advert along the bottom edge.
    for (const auto& [name, x] : {std::pair{"Ability1", 0.14}, std::pair{"Ability2", 0.86}}) {
        Node& button = Widget(scene, &canvas, name, {x, 0.15}, {x, 0.15}, {230, 230});
        auto& image = scene.Add(button, "UiImage");
        image.fields = {{"sprite", "Sprites/UI/Circle"}, {"color", Color(0.12, 0.14, 0.2, 0.8)}};
        auto& press = scene.Add(button, "ButtonPress");
        press.fields["targetGraphic"] = image.ref();
        Node& icon = Widget(scene, &button, "Icon", {0.5, 0.5}, {0.5, 0.5}, {150, 150});
        auto& iconImage = scene.Add(icon, "UiImage");
        iconImage.fields["raycastTarget"] = false;
        Node& cooldown = Widget(scene, &button, "Cooldown", {0.5, 0.5}, {0.5, 0.5}, {230, 230});
        cooldown.active = false;
        auto& fill = scene.Add(cooldown, "UiImage");
        fill.fields = {{"sprite", "Sprites/UI/Circle"}, {"color", Color(0, 0, 0, 0.55)}, {"type", 1}, {"fillMethod", 2}, {"raycastTarget", false}};
        auto& ability = scene.Add(button, "AbilityButton");
        ability.fields = {{"iAbility", iconImage.ref()}, {"iAbilityCooldown", fill.ref()}, {"buttonPress", press.ref()}};
        abilityButtons.push_back(ability.ref());
    }

    // Maps without an intro have nothing to skip.
    Node& skip = Widget(scene, &canvas, "SkipButton", {0.88, 0.88}, {0.88, 0.88}, {220, 110});
    skip.active = false;
    auto& skipImage = scene.Add(skip, "UiImage");
    skipImage.fields = {{"sprite", "Sprites/UI/RoundedPanel"}, {"color", Color(0.12, 0.14, 0.2, 0.8)}};
    auto& skipButton = scene.Add(skip, "Button");
    skipButton.fields["targetGraphic"] = skipImage.ref();
    scene.Add(skip, "ButtonSkipCinematic").fields["button"] = skipButton.ref();
    Node& skipText = Widget(scene, &skip, "Label", {0, 0}, {1, 1});
    Label(scene, skipText, 48, kMiddleCenter, "SKIP");

    // The race HUD itself: the clocks and the ability buttons follow the race, and it hides at the finish.
    scene.Add(canvas, "UIRace").fields = {{"bAbility1", abilityButtons[0]}, {"bAbility2", abilityButtons[1]},
                                          {"uiBestTime", bestTime.ref()}, {"uiCurrentTime", currentTime.ref()},
                                          {"bSkip", skipButton.ref()}};

    // The speed effect over the whole view, invisible until the kart boosts.
    Node& lines = Widget(scene, &canvas, "SpeedLines", {0, 0}, {1, 1});
    auto& linesImage = scene.Add(lines, "UiImage");
    linesImage.fields = {{"sprite", "Sprites/UI/SpeedLines"}, {"color", Color(1, 1, 1, 0)}, {"raycastTarget", false}};
    scene.Add(lines, "UISpeedLines").fields["iLines"] = linesImage.ref();

    // The countdown starts inactive; arming it shows it.
    Node& countdownNode = Widget(scene, &canvas, "CountDown", {0.5, 0.62}, {0.5, 0.62}, {900, 400});
    countdownNode.active = false;
    auto& countdownLabel = Label(scene, countdownNode, 260, kMiddleCenter);
    scene.Add(countdownNode, "UICountDown").fields = {{"countdownDuration", 3}, {"tCountdown", countdownLabel.ref()}};

    // Last, so it covers everything while black.
    Node& fadeNode = Widget(scene, &canvas, "ScreenFade", {0, 0}, {1, 1});
    auto& fadeImage = scene.Add(fadeNode, "UiImage");
    fadeImage.fields = {{"color", Color(0, 0, 0, 0)}, {"raycastTarget", false}};
    scene.Add(fadeNode, "ScreenFade").fields["iFade"] = fadeImage.ref();
    return skip;
}

Json MapSceneWriter::Scene(const MapDescription& d, const MapLayout& layout) {
    SceneJson scene;

    // The map root: the race flow, its clock and (from the opponents' side) the computer-kart manager.
    const MapTheme& theme = *MapTheme::Find(d.theme);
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
    MapDressing::Surfaces(theme, road);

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
    MapDressing::Gantries(scene, trackNode, theme, d, layout);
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

    MapPieces::Write(scene, mapNode, d, layout);
    MapNavMesh::WriteSurface(scene, mapNode, d);

    // The kart the scene is edited with; the race deactivates it before it spawns the player's kart.
    const MapLayout::Pose& pole = layout.playerSpawns.front();
    Node& placeholder = scene.Object(&mapNode, "PlaceholderKart", pole.position, Yaw(pole.rotation));
    scene.Add(placeholder, "Kart");
    scene.Add(placeholder, "MeshFilter").fields["primitive"] = "Box";
    scene.Add(placeholder, "MeshRenderer");
    placeholder.scale = {2.5, 1.2, 3.5};

    // The computer karts' manager: its spawn points and its route.
    auto& bots = scene.Add(mapNode, "BotManager");
    bots.fields["botPositions"] = botPositions.ref();
    bots.fields["botSpawn"] = botSpawns.ref();

    map.fields["mapData"] = MapDataPath(d);
    map.fields["tKartSpawns"] = tKartSpawns;
    map.fields["track"] = track.ref();
    map.fields["timer"] = timer.ref();

    Node& playerNode = scene.Object(nullptr, "Player");
    scene.Add(playerNode, "Player");

    // The camera rig: the engine camera, the player's camera behind the kart with its shake, and the ending
    // camera in front of it, slowly circling it once the race is over.
    Node& camNode = scene.Object(nullptr, "Cam", pole.position, Yaw(pole.rotation));
    auto& cam = scene.Add(camNode, "Cam");
    Node& cameraNode = scene.Object(&camNode, "ZdCamera");
    auto& camera = scene.Add(cameraNode, "Camera");
    camera.fields["backgroundColor"] = SceneJson::Color(theme.horizon);
    scene.Add(cameraNode, "AudioListener");
    Node& playerCamNode = scene.Object(&camNode, "PlayerVCam");
    auto& playerCam = scene.Add(playerCamNode, "VirtualCamera");
    // High and close behind, aimed well ahead: in the portrait view the kart sits in the lower third and
    // the road ahead fills the rest. The height follows slowly, so a jump shows as a jump.
    playerCam.fields = {{"priority", 20},
                        {"fieldOfView", 90},
                        {"followOffset", SceneJson::Vec({0, MapIntro::kFollowHeight, -MapIntro::kFollowBack})},
                        {"lookAtOffset", SceneJson::Vec({0, 0, MapIntro::kLookAhead})},
                        {"followDamping", 0.05},
                        {"heightDamping", 0.35}};
    scene.Add(playerCamNode, "CameraNoise");
    scene.Add(playerCamNode, "VCamShake");
    Node& endingCamNode = scene.Object(&camNode, "EndingVCam");
    auto& endingCam = scene.Add(endingCamNode, "VirtualCamera");
    endingCam.fields = {{"priority", 10},
                        {"fieldOfView", 60},
                        {"followOffset", SceneJson::Vec({0, 3, 9})},
                        {"lookAtOffset", SceneJson::Vec({0, 1, 0})},
                        {"followDamping", 0.3}};
    scene.Add(endingCamNode, "OrbitalBody");
    auto& orbit = scene.Add(camNode, "OrbitalVCam");
    orbit.fields = {{"orbitSpeed", 0.1}, {"vCam", endingCam.ref()}};
    cam.fields = {{"zdCamera", camera.ref()}, {"playerVCamera", playerCam.ref()}, {"endingVCamera", endingCam.ref()}};

    Node& environment = MapDressing::Environment(scene, theme);
    double lowest = layout.controlPoints.front().y;
    for (const glm::dvec3& p : layout.controlPoints) lowest = std::min(lowest, p.y);
    MapDressing::Scenery(scene, environment, theme, d, layout, lowest - TrackBuilder::GROUND_DEPTH);

    Node& skip = WriteHud(scene);
    if (d.introCinematic) {
        const auto& timeline = MapIntro::Write(scene, d, theme, skip);
        map.fields["introCinematic"] = timeline.ref();
        for (auto& component : skip.components)
            if (component.type == "ButtonSkipCinematic") component.fields["cinematic"] = timeline.ref();
    }
    return scene.Document();
}

Json MapSceneWriter::MapDataAsset(const MapDescription& d) { return {{"type", "MapData"}, {"fields", d.mapData}}; }

std::string MapSceneWriter::MapDataPath(const MapDescription& d) {
    return "DataAssets/Maps/" + d.mapData.value("mapName", d.scene);
}
