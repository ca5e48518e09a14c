// Paints each map's icon for the map selection from its description: the track seen from above, grey
// road with a white edge and the chequered finish, on a rounded tile in the map's colour.
//
//     kartrace_map_icons DESCRIPTIONS OUTDIR            writes OUTDIR/<map name>.png for every description
//     kartrace_map_icons --check DESCRIPTIONS OUTDIR    exits 1 when an icon in OUTDIR differs
//
// The track is stamped at four times the icon's size and averaged down, from fixed numbers only, so two
// runs paint the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "../common/GeneratedFiles.h"
#include "../mapgen/MapDescription.h"
#include "../mapgen/MapLayout.h"
#include "engine/data/Json.h"
#include "engine/graphics/Image.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSize = 256;
constexpr int kScale = 4;
constexpr int kBig = kSize * kScale;

struct Rgb {
    float r, g, b;
};

// The tile colour of each map; an unknown map gets a neutral blue.
Rgb TileColour(const std::string& mapName) {
    static const std::map<std::string, Rgb> colours = {
        {"Meadow", {0.42f, 0.74f, 0.38f}}, {"Canyon", {0.82f, 0.45f, 0.27f}}, {"Glacier", {0.62f, 0.84f, 0.95f}},
        {"Harbor", {0.2f, 0.5f, 0.78f}},   {"Forest", {0.16f, 0.48f, 0.27f}}, {"Dunes", {0.92f, 0.78f, 0.48f}},
    };
    const auto it = colours.find(mapName);
    return it != colours.end() ? it->second : Rgb{0.35f, 0.5f, 0.75f};
}

// Coverage layers at the big size: 0 outside, 1 inside.
struct Layer {
    std::vector<uint8_t> cells = std::vector<uint8_t>(static_cast<size_t>(kBig) * kBig, 0);
    void Disc(double cx, double cy, double r) {
        const int x0 = std::max(0, static_cast<int>(cx - r)), x1 = std::min(kBig - 1, static_cast<int>(cx + r) + 1);
        const int y0 = std::max(0, static_cast<int>(cy - r)), y1 = std::min(kBig - 1, static_cast<int>(cy + r) + 1);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r) cells[y * kBig + x] = 1;
    }
    bool At(int x, int y) const { return cells[static_cast<size_t>(y) * kBig + x] != 0; }
};

engine::Image Paint(const MapDescription& description, const MapLayout& layout) {
    // Fit the track's bounds into the tile with a margin, keeping its proportions; +Z is up on the icon.
    const double margin = kBig * 0.16;
    const double spanX = layout.boundsMax.x - layout.boundsMin.x, spanZ = layout.boundsMax.z - layout.boundsMin.z;
    const double scale = (kBig - 2 * margin) / std::max(spanX, spanZ);
    const double offX = (kBig - spanX * scale) / 2, offZ = (kBig - spanZ * scale) / 2;
    auto toIcon = [&](glm::dvec3 p, double& x, double& y) {
        x = offX + (p.x - layout.boundsMin.x) * scale;
        y = kBig - (offZ + (p.z - layout.boundsMin.z) * scale);
    };

    const double road = std::max(description.roadWidth * scale * 1.6, kBig * 0.055);
    Layer edge, surface, finish;
    const int samples = 1600;
    for (int i = 0; i < samples; ++i) {
        double x, y;
        toIcon(layout.At(static_cast<double>(i) / samples).position, x, y);
        edge.Disc(x, y, road * 0.5 + kBig * 0.012);
        surface.Disc(x, y, road * 0.5);
    }
    // The finish line: a band across the road at the start of the lap.
    const double halfRoad = road * 0.5 / scale;  // in world units
    for (int i = -12; i <= 12; ++i)
        for (int j = -4; j <= 4; ++j) {
            double x, y;
            toIcon(layout.At(j * 3.0 / layout.length, i * halfRoad / 12.0).position, x, y);
            finish.Disc(x, y, road * 0.08);
        }

    const Rgb tile = TileColour(description.mapData.value("mapName", description.scene));
    const double corner = kBig * 0.12;
    engine::Image image(kSize, kSize);
    for (int py = 0; py < kSize; ++py)
        for (int px = 0; px < kSize; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kScale; ++sy)
                for (int sx = 0; sx < kScale; ++sx) {
                    const int x = px * kScale + sx, y = py * kScale + sy;
                    const double cx = std::clamp(x + 0.5, corner, kBig - corner), cy = std::clamp(y + 0.5, corner, kBig - corner);
                    if (std::hypot(x + 0.5 - cx, y + 0.5 - cy) > corner) continue;
                    Rgb c = tile;
                    if (edge.At(x, y)) c = {0.97f, 0.97f, 0.97f};
                    if (surface.At(x, y)) c = {0.33f, 0.34f, 0.38f};
                    if (finish.At(x, y)) c = ((x / 14 + y / 14) % 2) ? Rgb{0.05f, 0.05f, 0.05f} : Rgb{0.97f, 0.97f, 0.97f};
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += 1;
                }
            const float n = kScale * kScale;
            auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
            // Colours are averaged over the covered samples only, so the tile's edge fades without darkening.
            image.Set(px, py, {byte(a > 0 ? r / a : 0), byte(a > 0 ? g / a : 0), byte(a > 0 ? b / a : 0), byte(a / n)});
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    return tools::GeneratorMain(argc, argv, {"DESCRIPTIONS", "DIR"}, [](const auto& dirs, tools::GeneratedFiles& files) {
        std::vector<fs::path> maps;
        for (const auto& entry : fs::directory_iterator(dirs[0]))
            if (entry.path().extension() == ".json") maps.push_back(entry.path());
        std::sort(maps.begin(), maps.end());
        for (const fs::path& file : maps) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            engine::Json json;
            std::string error;
            std::vector<std::string> errors;
            MapLayout layout;
            std::optional<MapDescription> description;
            if (engine::ParseJson(text.str(), json, &error)) description = MapDescription::Parse(json, file.string(), errors);
            if (!description || !MapLayout::Build(*description, layout, errors)) {
                files.Fault(file.string() + ": cannot read the map" + (error.empty() ? "" : ": " + error));
                continue;
            }
            const std::string name = description->mapData.value("mapName", description->scene);
            files.Image(dirs[1] / (name + ".png"), Paint(*description, layout));
        }
    });
}
