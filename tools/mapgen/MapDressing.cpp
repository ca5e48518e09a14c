/*
 * Adds a theme's look to a map scene: surface colours and textures, light, fog and sky, scattered
 * scenery, and arches over the road. Arch and Block build the frames out of scaled boxes, set at
 * lap fractions that the layout turns into poses. Scenery tries random places from a generator
 * seeded with the scene's name and keeps those far enough from a sampled centre line.
 */
#include "MapDressing.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Json;
using Node = SceneJson::Node;

// A small fixed generator, so the placements are the same on every machine.
class Dice {
public:
    // Each byte is mixed in by xor and multiplication, in unsigned arithmetic that wraps by
    // definition. The cast to uint8_t keeps a non-ASCII byte from depending on whether char is
    // signed.
    explicit Dice(const std::string& seed) {
        for (char c : seed) state_ = (state_ ^ static_cast<uint8_t>(c)) * 1099511628211ull;
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so the
    // largest result stays just below 1.
    double Next() {  // [0, 1)
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / 9007199254740992.0;
    }
    double Range(double from, double to) { return from + (to - from) * Next(); }

private:
    uint64_t state_ = 1469598103934665603ull;
};

Json Surface(const MapTheme::Surface& s) { return Json::array({s.color.x, s.color.y, s.color.z, s.color.w}); }

// A box of the given size and colour at `position` under `parent`, optionally textured along its uv.
Node& Block(SceneJson& scene, Node& parent, const std::string& name, glm::dvec3 position, glm::dvec3 size,
            glm::dvec3 color, const std::string& texture = "", glm::dvec2 textureScale = {1, 1}) {
    Node& node = scene.Object(&parent, name, position);
    node.scale = size;
    scene.Add(node, "MeshFilter").fields["primitive"] = "Box";
    auto& renderer = scene.Add(node, "MeshRenderer");
    renderer.fields["color"] = SceneJson::Color(color);
    if (!texture.empty()) {
        renderer.fields["texture"] = texture;
        renderer.fields["textureScale"] = Json::array({textureScale.x, textureScale.y});
    }
    return node;
}

// Two posts beside the road and a beam over it, facing along the track at `pose`.
Node& Arch(SceneJson& scene, Node& parent, const std::string& name, const MapLayout::Pose& pose, double roadWidth,
           double height, double thickness, glm::dvec3 color) {
    Node& arch = scene.Object(&parent, name, pose.position, SceneJson::Yaw(pose.rotation));
    // On a road 40 wide with thickness 1.8 the posts stand at 21.8 either side, their inner faces
    // 0.9 beyond the road's edge, and the beam is 45.4 long, ending flush with their outer faces.
    const double x = roadWidth / 2 + thickness;
    Block(scene, arch, "PostLeft", {-x, height / 2, 0}, {thickness, height, thickness}, color);
    Block(scene, arch, "PostRight", {x, height / 2, 0}, {thickness, height, thickness}, color);
    Block(scene, arch, "Beam", {0, height, 0}, {2 * x + thickness, thickness * 1.4, thickness}, color);
    return arch;
}

}  // namespace

void MapDressing::Surfaces(const MapTheme& theme, SceneJson::Component& builder) {
    const std::pair<const char*, const MapTheme::Surface*> surfaces[] = {
        {"road", &theme.road}, {"wall", &theme.walls}, {"ground", &theme.ground}};
    for (const auto& [name, surface] : surfaces) {
        builder.fields[std::string(name) + "Color"] = Surface(*surface);
        if (!surface->texture.empty()) builder.fields[std::string(name) + "Texture"] = surface->texture;
    }
    builder.fields["wallTextureSize"] = theme.walls.textureSize;
    builder.fields["groundTextureSize"] = theme.ground.textureSize;
}

SceneJson::Node& MapDressing::Environment(SceneJson& scene, const MapTheme& theme) {
    Node& environment = scene.Object(nullptr, "Environment");
    scene.Add(environment, "RenderEnvironment").fields = {{"fog", true},
                                                          {"fogColor", SceneJson::Vec(theme.horizon)},
                                                          {"fogStartDistance", theme.fogStart},
                                                          {"fogEndDistance", theme.fogEnd},
                                                          {"ambientLight", SceneJson::Vec(theme.ambient)}};
    // The light travels away from where the sun stands.
    const glm::dquat sunRotation = glm::angleAxis(glm::radians(theme.sunAzimuth + 180), glm::dvec3(0, 1, 0)) *
                                   glm::angleAxis(glm::radians(theme.sunElevation), glm::dvec3(1, 0, 0));
    // The right-hand rotation acts first: +z is tipped down by the elevation, then turned about y.
    // A sun at azimuth 90 and elevation 30 turns it by 270, so it points down towards -x.
    Node& sun = scene.Object(&environment, "Sun", glm::dvec3(0, 100, 0), sunRotation);
    scene.Add(sun, "Light").fields = {{"color", SceneJson::Vec(theme.sunColor)}, {"intensity", theme.lightIntensity}};
    Node& sky = scene.Object(&environment, "Sky");
    scene.Add(sky, "SkyDome").fields = {{"zenithColor", SceneJson::Vec(theme.zenith)},
                                        {"horizonColor", SceneJson::Vec(theme.horizon)},
                                        {"groundColor", SceneJson::Vec(theme.below)},
                                        {"sunColor", SceneJson::Vec(glm::min(theme.sunColor * 1.1, glm::dvec3(1)))},
                                        {"sunSize", 2.5}};
    return environment;
}

void MapDressing::Scenery(SceneJson& scene, Node& parent, const MapTheme& theme, const MapDescription& d,
                          const MapLayout& layout, double groundY) {
    // The centre line, sampled closely enough that the distance to it is the road's within a unit or two.
    std::vector<glm::dvec2> line;
    // A 2000 unit lap gets 250 samples, 8 apart; one under 512 units gets 64. The last sample
    // stops short of fraction 1, which would repeat the first.
    const int samples = std::max(64, static_cast<int>(layout.length / 8));
    for (int i = 0; i < samples; ++i) {
        const glm::dvec3 p = layout.At(static_cast<double>(i) / samples).position;
        line.emplace_back(p.x, p.z);
    }
    auto clear = [&](glm::dvec2 p, double reach) {
        // Measured from the centre line in x and z only: on a road 40 wide an object reaching 3
        // units must stay 20 + 14 + 3 = 37 away.
        const double limit = d.roadWidth / 2 + kClearance + reach;
        for (const glm::dvec2& q : line)
            if (glm::distance(p, q) < limit) return false;
        return true;
    };
    Node& root = scene.Object(&parent, "Scenery");
    // One generator serves all kinds in turn, so changing the count or radius of one kind can move
    // those after it, and renaming the scene reseeds everything.
    Dice dice(d.scene);
    for (const MapTheme::SceneryKind& kind : theme.scenery) {
        Json placements = Json::array();
        // The limit of 40 tries per object ends the loop where there is little free room, so a
        // kind may get fewer than its count.
        for (int placed = 0, tries = 0; placed < kind.count && tries < kind.count * 40; ++tries) {
            const glm::dvec2 p(dice.Range(layout.boundsMin.x - kSpread, layout.boundsMax.x + kSpread),
                               dice.Range(layout.boundsMin.z - kSpread, layout.boundsMax.z + kSpread));
            const double scale = dice.Range(kind.minScale, kind.maxScale);
            const double yaw = dice.Range(0, 360);
            const int variant = static_cast<int>(dice.Next() * 4);
            // The scale is drawn before this test because the reach depends on it. A refused try
            // has used up its draws, and the next starts from new ones.
            if (!clear(p, kind.radius * scale)) continue;
            placements.push_back({{"position", SceneJson::Vec({p.x, groundY, p.y})},
                                  {"yaw", SceneJson::Round(yaw)},
                                  {"scale", SceneJson::Round(scale)},
                                  {"variant", variant}});
            ++placed;
        }
        Node& node = scene.Object(&root, kind.model);
        scene.Add(node, "Scenery").fields = {{"model", kind.model}, {"placements", placements}};
    }
}

void MapDressing::Gantries(SceneJson& scene, Node& parent, const MapTheme& theme, const MapDescription& d,
                           const MapLayout& layout) {
    Node& gantry = Arch(scene, parent, "Gantry", layout.At(0), d.roadWidth, 11, 1.8, theme.gantryColor);
    // A chequered banner on the beam, seen by karts coming up to the line, and the line on the road: two
    // rows of squares about 1.5 units wide (a box face's v runs across the road; the picture has 4 by 4).
    const double squares = std::round(d.roadWidth / 6);
    // The beam's near face is at z -0.9 and the banner is 0.2 thick, so -1.05 leaves its back 0.05
    // in front of the beam.
    Block(scene, gantry, "Banner", {0, 11, -1.05}, {d.roadWidth - 4, 3, 0.2}, {1, 1, 1}, "Textures/Checker", {0.5, squares});
    // The slab spans 0.015 to 0.065 above the road, so its faces do not coincide with the surface.
    // Across a 40 unit road, 7 repeats of 4 squares make each about 1.4 units wide.
    Block(scene, gantry, "StartLine", {0, 0.04, 0}, {d.roadWidth, 0.05, 3}, {1, 1, 1}, "Textures/Checker", {0.5, squares});
    for (size_t i = 0; i < d.checkpoints.size(); ++i)
        Arch(scene, parent, "Arch" + std::to_string(i), layout.At(d.checkpoints[i]), d.roadWidth, 9, 1.0, theme.archColor);
}
