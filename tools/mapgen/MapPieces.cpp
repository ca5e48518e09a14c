#include "MapPieces.h"

#include <algorithm>
#include <cmath>

namespace {

using engine::Json;
using Node = SceneJson::Node;
using Component = SceneJson::Component;

constexpr const char* kMonsterClips = "Pieces/Monsters/";
constexpr const char* kExplosion = "Pieces/Explosion";
constexpr const char* kTankFire = "Pieces/TankFire";

// Animator condition modes and clip properties, as the engine reads them.
constexpr int kIf = 0, kIfNot = 1, kTrigger = 4;
constexpr int kPosition = 0, kEuler = 1, kScale = 2;

Json Color(double r, double g, double b, double a = 1) { return Json::array({r, g, b, a}); }

glm::dquat Yaw(glm::dquat rotation) {
    const glm::dvec3 forward = rotation * glm::dvec3(0, 0, 1);
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::dvec3(0, 1, 0));
}

// A drawn primitive under `parent`.
Node& Shape(SceneJson& scene, Node& parent, const std::string& name, const char* primitive, glm::dvec3 position,
            glm::dvec3 size, Json color) {
    Node& node = scene.Object(&parent, name, position);
    node.scale = size;
    scene.Add(node, "MeshFilter").fields["primitive"] = primitive;
    scene.Add(node, "MeshRenderer").fields["color"] = std::move(color);
    return node;
}

Component& Box(SceneJson& scene, Node& node, glm::dvec3 size, glm::dvec3 center = glm::dvec3(0.0), bool trigger = false,
               bool enabled = true) {
    auto& box = scene.Add(node, "BoxCollider", enabled);
    box.fields["size"] = SceneJson::Vec(size);
    if (center != glm::dvec3(0.0)) box.fields["center"] = SceneJson::Vec(center);
    if (trigger) box.fields["isTrigger"] = true;
    return box;
}

// A node placed in the world under `parent` (an object at the origin without rotation).
Node& Placed(SceneJson& scene, Node& parent, const std::string& name, const MapLayout::Pose& pose) {
    return scene.Object(&parent, name, pose.position, Yaw(pose.rotation));
}

// The two monster looks share their skeleton (the clips animate it by name) and differ in shape and colour.
struct MonsterLook {
    Json fur, skin, eyes;
    double width, height;  // of the body
    const char* sound;     // the roar after the hit
};

MonsterLook LookOf(const std::string& look) {
    if (look == "Yeti") return {Color(0.92, 0.94, 0.98), Color(0.45, 0.62, 0.85), Color(0.1, 0.15, 0.4), 3.2, 5.2, "MonsterHowl"};
    return {Color(0.32, 0.55, 0.22), Color(0.55, 0.45, 0.3), Color(0.95, 0.8, 0.1), 4.2, 4.2, "MonsterRoar"};
}

// The animated model: body, head with eyes, and arms and legs hung from their joints so the clips turn them.
Node& MonsterModel(SceneJson& scene, Node& root, const std::string& look) {
    const MonsterLook m = LookOf(look);
    Node& model = scene.Object(&root, "Model");
    const double legs = 1.6, w = m.width, h = m.height;
    // The clips breathe and lean the body by its pivot, which keeps a unit scale.
    Node& body = scene.Object(&model, "Body", {0, legs + h / 2, 0});
    Shape(scene, body, "Belly", "Sphere", {0, 0, 0}, {w, h, w * 0.8}, m.fur);
    Node& head = scene.Object(&model, "Head", {0, legs + h + 0.6, 0.2});
    Shape(scene, head, "Skull", "Sphere", {0, 0, 0}, {w * 0.55, w * 0.5, w * 0.55}, m.fur);
    Shape(scene, head, "Face", "Sphere", {0, -0.1, w * 0.2}, {w * 0.35, w * 0.3, w * 0.2}, m.skin);
    for (double x : {-1.0, 1.0}) {
        Shape(scene, head, x < 0 ? "EyeL" : "EyeR", "Sphere", {x * w * 0.1, 0.15, w * 0.28}, {0.35, 0.35, 0.2}, m.eyes);
        if (look == "Yeti") Shape(scene, head, x < 0 ? "HornL" : "HornR", "Cylinder", {x * w * 0.22, w * 0.3, 0}, {0.3, 0.9, 0.3}, m.skin);
        else Shape(scene, head, x < 0 ? "EarL" : "EarR", "Sphere", {x * w * 0.3, 0.1, 0}, {0.6, 0.35, 0.25}, m.skin);
    }
    for (double x : {-1.0, 1.0}) {
        Node& arm = scene.Object(&model, x < 0 ? "ArmL" : "ArmR", {x * w * 0.5, legs + h * 0.8, 0});
        Shape(scene, arm, "Arm", "Capsule", {x * 0.3, -h * 0.35, 0}, {0.9, h * 0.35, 0.9}, m.fur);
        Shape(scene, arm, "Fist", "Sphere", {x * 0.3, -h * 0.75, 0.1}, {1.1, 1.1, 1.1}, m.skin);
        Node& leg = scene.Object(&model, x < 0 ? "LegL" : "LegR", {x * w * 0.25, legs, 0});
        Shape(scene, leg, "Leg", "Capsule", {0, -legs / 2, 0}, {1.1, legs / 2, 1.1}, m.fur);
        Shape(scene, leg, "Foot", "Box", {0, -legs + 0.2, 0.3}, {1.2, 0.4, 1.6}, m.skin);
    }
    auto& animator = scene.Add(model, "Animator");
    const std::string clips = kMonsterClips;
    auto condition = [](const char* parameter, int mode) { return Json{{"parameter", parameter}, {"mode", mode}}; };
    animator.fields = {
        {"states", Json::array({{{"name", "Idle"}, {"clip", clips + "Idle"}},
                                {{"name", "Walk"}, {"clip", clips + "Walk"}},
                                {{"name", "Attack"}, {"clip", clips + "Attack"}}})},
        {"transitions",
         Json::array({{{"from", ""}, {"to", "Attack"}, {"conditions", Json::array({condition("attack", kTrigger)})}},
                      {{"from", "Idle"}, {"to", "Walk"}, {"conditions", Json::array({condition("walk", kIf)})}},
                      {{"from", "Walk"}, {"to", "Idle"}, {"conditions", Json::array({condition("walk", kIfNot)})}},
                      {{"from", "Attack"}, {"to", "Idle"}, {"exitTime", 1}, {"conditions", Json::array()}}})}};
    return model;
}

// A monster standing on the road: its solid body stuns, its hit effect plays at the kart it hits.
Component& Monster(SceneJson& scene, Node& node, const std::string& type, const std::string& look) {
    const MonsterLook m = LookOf(look);
    MonsterModel(scene, node, look);
    Box(scene, node, {m.width + 0.6, m.height + 3, m.width + 0.6}, {0, (m.height + 3) / 2, 0});
    Node& fx = scene.Object(&node, "HitEffect", {0, 1, 0});
    auto& emitter = scene.Add(fx, "ParticleEmitter");
    emitter.fields["preset"] = "Hit";
    auto& monster = scene.Add(node, type);
    monster.fields = {{"stunDuration", 1.5}, {"soundImpact", "Punch1"}, {"soundObstacle", m.sound},
                      {"fxCollision", emitter.ref()}};
    return monster;
}

void BoostPad(SceneJson& scene, Node& node) {
    Box(scene, node, {10, 3, 8}, {}, true);
    scene.Add(node, "Boost");
    Shape(scene, node, "Pad", "Box", {0, 0.05, 0}, {10, 0.1, 8}, Color(1, 0.55, 0));
    for (int i = 0; i < 3; ++i)
        Shape(scene, node, "Arrow" + std::to_string(i), "Box", {0, 0.12, -2.5 + 2.5 * i}, {3, 0.05, 0.8}, Color(1, 0.95, 0.6));
}

// A kicker across the road that grows out of it as the player's kart comes near and sinks a few seconds
// later: a plank tilted up toward its far end, its top 1.4 units over the road there. The ramp scales its first child (the tilt) by its scale
// multiplier across and along the road, so the plank under it is that much smaller.
void Ramp(SceneJson& scene, Node& pieces, Node& node, const MapDescription& d, const MapLayout& layout, double at) {
    constexpr double kMultiplier = 2000, kLength = 24, kThickness = 0.5, kTilt = 7, kDepth = 0.4;
    const double width = d.roadWidth - 2;
    node.active = false;
    scene.Add(node, "CylRamp");
    // Its middle just under the road: the near half stays buried, and sunk it is a sliver under the road.
    Node& tilt = scene.Object(&node, "Tilt", {0, -kDepth, 0}, glm::angleAxis(glm::radians(-kTilt), glm::dvec3(1, 0, 0)));
    tilt.scale = {0.1, 1, 0.1};
    Node& plank = Shape(scene, tilt, "Plank", "Box", {0, 0, 0}, {width / kMultiplier, kThickness, kLength / kMultiplier},
                        Color(0.95, 0.75, 0.2));
    Box(scene, plank, {1, 1, 1});
    // The zone that wakes it, about its rise time ahead of a kart at full speed.
    Node& zone = Placed(scene, pieces, node.name + "Wake", layout.At(at - 150 / layout.length, 0, 5));
    Box(scene, zone, {d.roadWidth + 10, 30, 6}, {}, true);
    scene.Add(zone, "WakeZone").fields["pieces"] = Json::array({node.ref()});
}

void SnowBlock(SceneJson& scene, Node& node) {
    // Dropped a little above the road, it arms its colliders, lands and freezes there.
    node.position.y += 2;
    auto& body = scene.Add(node, "Rigidbody");
    body.fields = {{"mass", 40}, {"freezeRotation", true}};
    Box(scene, node, {4, 3, 4}, {}, false, false);
    Node& cap = Shape(scene, node, "Cap", "Box", {0, 1.7, 0}, {4.4, 0.5, 4.4}, Color(0.97, 0.98, 1));
    Box(scene, cap, {1, 1, 1}, {}, false, false);
    scene.Add(node, "SnowBloc");
    Shape(scene, node, "Block", "Box", {0, 0, 0}, {4, 3, 4}, Color(0.85, 0.92, 0.98));
}

// A tank beside the road; its firing clip calls Shoot, which leaves an explosion on the verge.
void Tank(SceneJson& scene, Node& node, const MapDescription& d, const MapLayout& layout, const MapDescription::Piece& p) {
    const double side = p.side < 0 ? -1 : 1;
    const MapLayout::Pose pose = layout.At(p.at, side * (d.roadWidth / 2 + 12));
    node.position = pose.position;
    // The barrel points across the road.
    node.rotation = Yaw(pose.rotation) * glm::angleAxis(glm::radians(-90.0 * side), glm::dvec3(0, 1, 0));
    const Json green = Color(0.35, 0.42, 0.25), dark = Color(0.2, 0.24, 0.16);
    Shape(scene, node, "Hull", "Box", {0, 1.2, 0}, {6, 2, 8}, green);
    for (double x : {-1.0, 1.0}) Shape(scene, node, x < 0 ? "TrackL" : "TrackR", "Box", {x * 3.3, 0.8, 0}, {1.2, 1.6, 8.6}, dark);
    Node& turret = scene.Object(&node, "Turret", {0, 2.9, 0});
    Shape(scene, turret, "Dome", "Sphere", {0, 0, 0}, {4, 2, 4.4}, green);
    Node& barrel = scene.Object(&turret, "Barrel", {0, 0.2, 2});
    Node& tube = Shape(scene, barrel, "Tube", "Cylinder", {0, 0, 2.5}, {0.6, 5, 0.6}, dark);
    tube.rotation = glm::angleAxis(glm::radians(90.0), glm::dvec3(1, 0, 0));
    Box(scene, node, {6.6, 4, 8.6}, {0, 2, 0});
    const MapLayout::Pose at = layout.At(p.at, side * (d.roadWidth / 2 + 1), 1);
    Node& boomPos = scene.Object(&node, "BoomPos");
    // In the tank's frame: the verge lies straight ahead of the barrel.
    const glm::dvec3 local = glm::inverse(node.rotation) * (at.position - node.position);
    boomPos.position = local;
    auto& explosions = scene.Add(node, "TankExplosions");
    explosions.fields = {{"fxBoom", kExplosion}, {"boomPos", boomPos.ref()}};
    auto& animator = scene.Add(node, "Animator");
    animator.fields = {{"states", Json::array({{{"name", "Fire"}, {"clip", kTankFire}}})}};
}

void Obstacle(SceneJson& scene, Node& node, const MapDescription::Piece& p) {
    const bool crate = p.look == "Crate";
    const double size = crate ? 3 : 4;
    node.position.y += size / 2;
    Box(scene, node, {size, size, size});
    if (crate) {
        Shape(scene, node, "Crate", "Box", {0, 0, 0}, {3, 3, 3}, Color(0.6, 0.4, 0.2));
        for (double y : {-1.0, 1.0}) Shape(scene, node, "Band", "Box", {0, y * 1.2, 0}, {3.1, 0.3, 3.1}, Color(0.4, 0.25, 0.1));
    } else {
        Shape(scene, node, "Rock", "Sphere", {0, -0.3, 0}, {4.6, 3.6, 4.2}, Color(0.5, 0.48, 0.45));
    }
    auto& obstacle = scene.Add(node, "Obstacle");
    obstacle.fields = {{"stunDuration", 1}, {"soundImpact", crate ? "CrateCrash" : "ImpactRock"}};
    if (!crate) obstacle.fields["soundObstacle"] = "Punch1";
    if (p.push != 0) obstacle.fields["appliedForce"] = SceneJson::Vec({0, p.push, 0});
}

// A monster that walks the navigation mesh: to and fro along its lane, along a marked path, or about a centre.
void WalkingMonster(SceneJson& scene, Node& pieces, Node& node, const MapLayout& layout, const MapDescription::Piece& p) {
    auto& monster = Monster(scene, node, "AgentMonsterObstacle", p.look);
    auto& agent = scene.Add(node, "NavMeshAgent");
    agent.fields = {{"speed", 5}, {"acceleration", 10}, {"stoppingDistance", 0.5}, {"radius", 2.5}, {"height", 6},
                    {"angularSpeed", 240}};
    Component* ai = nullptr;
    if (p.walk == "roam") {
        Node& centre = Placed(scene, pieces, node.name + "Centre", layout.At(p.at, p.side));
        ai = &scene.Add(node, "AIRoam");
        ai->fields = {{"roamDelay", Json::array({1, 2.5})}, {"tRoamCenter", centre.ref()}, {"roamRadius", p.radius}};
    } else {
        Node& end = Placed(scene, pieces, node.name + (p.walk == "path" ? "Path" : "End"), layout.At(p.to, p.side));
        if (p.walk == "path") scene.Add(end, "AIPath");
        ai = &scene.Add(node, "AIBackAndForthAgent");
        ai->fields = {{"movePausetime", 1.5}, {"tDestination", end.ref()}};
    }
    monster.fields["aiNavmeshAgent"] = ai->ref();
}

// The water body: a pool beside the road whose solid block (off until the water ability raises it under a
// kart, 15 units under the kart's middle) tops out a little over the bottom of the kart it is raised to, so
// the kart floats on it, over the road if it stands on one.
void Water(SceneJson& scene, Node& node, const MapDescription& d, const MapLayout& layout, const MapDescription::Piece& p) {
    constexpr double kSize = 60, kTop = 14.7;
    const double side = p.side < 0 ? -1 : 1;
    const MapLayout::Pose pose = layout.At(p.at, side * (d.roadWidth / 2 + 6 + kSize / 2));
    // At rest a raised pool in its stone basin, its surface over the walls.
    node.position = pose.position - glm::dvec3(0, kTop - 3, 0);
    Box(scene, node, {kSize, kTop, kSize}, {0, kTop / 2, 0}, false, false);
    scene.Add(node, "Water");
    Shape(scene, node, "Surface", "Box", {0, kTop - 0.2, 0}, {kSize, 0.4, kSize}, Color(0.2, 0.5, 0.9));
    Shape(scene, node, "Basin", "Box", {0, kTop - 2, 0}, {kSize + 3, 3.7, kSize + 3}, Color(0.62, 0.6, 0.56));
}

Json Key(double time, glm::dvec3 value) { return {{"time", time}, {"value", SceneJson::Vec(value)}}; }

Json Curve(const std::string& path, int property, Json keys) {
    return {{"path", path}, {"property", property}, {"keys", std::move(keys)}};
}

Json Clip(double length, bool loop, Json curves, Json events = Json::array()) {
    return {{"length", length}, {"wrapMode", loop ? 1 : 0}, {"curves", std::move(curves)}, {"events", std::move(events)}};
}

// Swings a joint about x between -a and a degrees over `length`.
Json Swing(const std::string& path, double length, double a, double phase) {
    return Curve(path, kEuler,
                 Json::array({Key(0, {a * phase, 0, 0}), Key(length / 2, {-a * phase, 0, 0}), Key(length, {a * phase, 0, 0})}));
}

}  // namespace

void MapPieces::Write(SceneJson& scene, Node& mapNode, const MapDescription& d, const MapLayout& layout) {
    if (d.pieces.empty()) return;
    Node& pieces = scene.Object(&mapNode, "Pieces");
    for (size_t i = 0; i < d.pieces.size(); ++i) {
        const MapDescription::Piece& p = d.pieces[i];
        Node& node = Placed(scene, pieces, p.kind + std::to_string(i), layout.At(p.at, p.side));
        if (p.kind == "BoostPad") BoostPad(scene, node);
        else if (p.kind == "Ramp") Ramp(scene, pieces, node, d, layout, p.at);
        else if (p.kind == "SnowBlock") SnowBlock(scene, node);
        else if (p.kind == "Tank") Tank(scene, node, d, layout, p);
        else if (p.kind == "Obstacle") Obstacle(scene, node, p);
        else if (p.kind == "Monster") Monster(scene, node, "MonsterObstacle", p.look);
        else if (p.kind == "WalkingMonster") WalkingMonster(scene, pieces, node, layout, p);
        else if (p.kind == "Water") Water(scene, node, d, layout, p);
    }
}

void MapPieces::RouteAround(const MapDescription& d, MapLayout& layout) {
    constexpr double kReach = 70, kClearance = 15;
    const double limit = d.roadWidth / 2 - 6;
    for (size_t k = 0; k < layout.route.size(); ++k) {
        const double at = std::fmod(layout.routeDistance[k] / layout.length, 1.0);
        double lane = 0, nearest = kReach;
        for (const MapDescription::Piece& p : d.pieces) {
            if (p.kind != "Obstacle" && p.kind != "Monster" && p.kind != "WalkingMonster" && p.kind != "SnowBlock") continue;
            // A walker's stretch of road is the lap between its two ends (a roamer's, its circle).
            double from = p.at, to = p.at;
            if (p.kind == "WalkingMonster") {
                if (p.walk == "roam") {
                    from -= 2 * p.radius / layout.length;
                    to += 2 * p.radius / layout.length;
                } else {
                    from = std::min(p.at, p.to);
                    to = std::max(p.at, p.to);
                }
            }
            double gap = 0;
            if (at < from) gap = (from - at) * layout.length;
            if (at > to) gap = (at - to) * layout.length;
            gap = std::min(gap, layout.length - gap);
            if (gap >= nearest) continue;
            nearest = gap;
            lane = p.side >= 0 ? p.side - kClearance : p.side + kClearance;
        }
        if (nearest < kReach) layout.route[k] = layout.At(at, std::clamp(lane, -limit, limit), 1).position;
    }
}

std::vector<std::pair<std::string, Json>> MapPieces::SharedFiles() {
    std::vector<std::pair<std::string, Json>> files;
    const std::string clips = kMonsterClips;
    // Idle: breathing and a slow sway of the arms.
    files.emplace_back(clips + "Idle.anim",
                       Clip(2, true,
                            Json::array({Curve("Body", kScale, Json::array({Key(0, {1, 1, 1}), Key(1, {1.04, 0.97, 1.04}),
                                                                            Key(2, {1, 1, 1})})),
                                         Swing("ArmL", 2, 6, 1), Swing("ArmR", 2, 6, -1),
                                         Curve("Head", kEuler, Json::array({Key(0, {0, -8, 0}), Key(1, {0, 8, 0}), Key(2, {0, -8, 0})}))})));
    // Walk: legs and arms swing against each other.
    files.emplace_back(clips + "Walk.anim",
                       Clip(0.8, true,
                            Json::array({Swing("LegL", 0.8, 28, 1), Swing("LegR", 0.8, 28, -1), Swing("ArmL", 0.8, 22, -1),
                                         Swing("ArmR", 0.8, 22, 1),
                                         Curve("Body", kEuler, Json::array({Key(0, {0, 0, 4}), Key(0.4, {0, 0, -4}), Key(0.8, {0, 0, 4})}))})));
    // Attack: both arms up, then a slam down, the body leaning in.
    const Json raise = Json::array({Key(0, {0, 0, 0}), Key(0.3, {-160, 0, 0}), Key(0.45, {-20, 0, 0}), Key(0.8, {0, 0, 0})});
    files.emplace_back(clips + "Attack.anim",
                       Clip(0.8, false,
                            Json::array({Curve("ArmL", kEuler, raise), Curve("ArmR", kEuler, raise),
                                         Curve("Body", kEuler, Json::array({Key(0, {0, 0, 0}), Key(0.45, {15, 0, 0}), Key(0.8, {0, 0, 0})}))})));
    // The tank: the turret swings to aim, the barrel recoils as it fires.
    files.emplace_back(kTankFire + std::string(".anim"),
                       Clip(4, true,
                            Json::array({Curve("Turret", kEuler, Json::array({Key(0, {0, -15, 0}), Key(1.5, {0, 0, 0}),
                                                                              Key(3, {0, 15, 0}), Key(4, {0, -15, 0})})),
                                         Curve("Turret/Barrel", kPosition, Json::array({Key(0, {0, 0.2, 2}), Key(2, {0, 0.2, 2}),
                                                                                        Key(2.1, {0, 0.2, 1}), Key(2.8, {0, 0.2, 2})}))}),
                            Json::array({{{"time", 2}, {"functionName", "Shoot"}}})));
    // The explosion a tank leaves: a burst that plays once where it is created, then goes.
    SceneJson boom;
    Node& root = boom.Object(nullptr, "Explosion");
    auto& emitter = boom.Add(root, "ParticleEmitter");
    emitter.fields = {{"preset", "Explosion"}, {"playOnAwake", true}, {"destroyWhenDone", true}};
    files.emplace_back(kExplosion + std::string(".template"), boom.Document());
    return files;
}
