// Paints the language flags of the settings window as small PNG sprites, one per language code.
//
//     kartrace_flags OUTDIR            writes every flag into OUTDIR
//     kartrace_flags --check DIR       exits 1 when a flag in DIR differs from what this program paints
//
// Flags are simple shapes computed from fixed numbers with 4x4 supersampled edges, so two runs paint the
// same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/Image.h"

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

using Colour = glm::vec4;
// The colour of a point of the flag, both coordinates in 0..1 from the top-left corner.
using Design = std::function<Colour(float u, float v)>;

Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

engine::Image Paint(const Design& design) {
    engine::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            Colour sum(0.0f);
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    sum += design((x + (sx + 0.5f) / 4.0f) / kWidth, (y + (sy + 0.5f) / 4.0f) / kHeight);
            sum /= 16.0f;
            const auto byte = [](float c) { return static_cast<uint8_t>(std::lround(c * 255.0f)); };
            image.Set(x, y, {byte(sum.x), byte(sum.y), byte(sum.z), byte(sum.w)});
        }
    return image;
}

// Three vertical bands.
Design Vertical(Colour a, Colour b, Colour c) {
    return [=](float u, float) { return u < 1.0f / 3.0f ? a : u < 2.0f / 3.0f ? b : c; };
}
// Horizontal bands of the given shares of the height, top first.
Design Horizontal(std::vector<std::pair<float, Colour>> bands) {
    return [bands](float, float v) {
        float top = 0;
        for (const auto& [share, colour] : bands) {
            top += share;
            if (v < top) return colour;
        }
        return bands.back().second;
    };
}

// The English entry: a blue field with the white-edged red cross and saltire.
Colour English(float u, float v) {
    const Colour blue = Rgb(1, 33, 105), white = Rgb(255, 255, 255), red = Rgb(200, 16, 46);
    const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;  // the flag is 3:2
    const float cross = std::min(std::fabs(x), std::fabs(y));
    if (cross < 0.09f) return red;
    if (cross < 0.16f) return white;
    // Distance to the two corner-to-corner diagonals x = ±1.5 y.
    const float diag = std::min(std::fabs(x - y * 1.5f), std::fabs(x + y * 1.5f)) / std::sqrt(1.0f + 2.25f);
    if (diag < 0.035f) return red;
    if (diag < 0.09f) return white;
    return blue;
}

// The Japanese flag: a red disc on white.
Colour Japanese(float u, float v) {
    const float x = (u - 0.5f) * 1.5f, y = v - 0.5f;
    return std::hypot(x, y) < 0.3f ? Rgb(188, 0, 45) : Rgb(255, 255, 255);
}

struct Flag {
    const char* code;
    Design design;
};

std::vector<Flag> AllFlags() {
    return {
        {"EN", English},
        {"FR", Vertical(Rgb(0, 85, 164), Rgb(255, 255, 255), Rgb(239, 65, 53))},
        {"DE", Horizontal({{1.0f / 3.0f, Rgb(0, 0, 0)}, {1.0f / 3.0f, Rgb(221, 0, 0)}, {1.0f / 3.0f, Rgb(255, 206, 0)}})},
        {"ES", Horizontal({{0.25f, Rgb(170, 21, 27)}, {0.5f, Rgb(241, 191, 0)}, {0.25f, Rgb(170, 21, 27)}})},
        {"JA", Japanese},
    };
}

bool Same(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    return std::memcmp(a.data(), b.data(), static_cast<size_t>(a.width()) * a.height() * 4) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (!(argc == 2 || check)) {
        std::fprintf(stderr, "usage: %s OUTDIR | --check DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[check ? 2 : 1];
    int differences = 0;
    if (!check) std::filesystem::create_directories(dir);
    for (const Flag& flag : AllFlags()) {
        const engine::Image image = Paint(flag.design);
        const std::string path = (dir / (std::string(flag.code) + ".png")).string();
        if (check) {
            if (!Same(engine::Image::Load(path), image)) {
                std::fprintf(stderr, "%s differs from what the painter makes\n", path.c_str());
                ++differences;
            }
        } else if (!image.WritePng(path)) {
            return 1;
        }
    }
    return differences == 0 ? 0 : 1;
}
