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
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "../common/GeneratedFiles.h"
#include "engine/graphics/Image.h"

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

// Points of the flag in flag units: x across 0..1.5 (the flag is 3:2), y down 0..1.
struct Point {
    float x, y;
};
Point At(float u, float v) { return {u * 1.5f, v}; }

bool InPolygon(Point p, const std::vector<Point>& polygon) {
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point a = polygon[i], b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// A five-pointed star around a centre, one point at `turn` radians from straight up.
bool InStar(Point p, Point centre, float radius, float turn = 0.0f) {
    std::vector<Point> corners;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? radius : radius * 0.382f;
        const float a = turn + static_cast<float>(i) * 3.14159265f / 5.0f;
        corners.push_back({centre.x + r * std::sin(a), centre.y - r * std::cos(a)});
    }
    return InPolygon(p, corners);
}

// A Nordic cross, its upright set towards the hoist; `edge` (fimbriation) around `cross` when given.
Design Nordic(Colour field, Colour cross, float width, Colour edge = {}, float edgeWidth = 0.0f) {
    return [=](float u, float v) {
        const Point p = At(u, v);
        const float d = std::min(std::fabs(p.x - 0.54f), std::fabs(p.y - 0.5f));
        if (d < width / 2) return cross;
        if (d < width / 2 + edgeWidth) return edge;
        return field;
    };
}

Colour SouthAfrican(float u, float v) {
    const Point p = At(u, v);
    const Colour red = Rgb(224, 60, 49), blue = Rgb(0, 20, 137), green = Rgb(0, 119, 73), white = Rgb(255, 255, 255),
                 gold = Rgb(255, 184, 28), black = Rgb(0, 0, 0);
    // The lying Y: two arms from the hoist corners meeting at the fork, then the band to the fly.
    const float fork = 0.62f;
    const float arm = p.x < fork ? std::fabs(std::fabs(p.y - 0.5f) - 0.5f * (1.0f - p.x / fork)) * 0.85f : 1.0f;
    const float band = p.x >= fork ? std::fabs(p.y - 0.5f) : arm;
    const float y = std::min(band, arm);
    if (y < 0.1f) return green;
    if (y < 0.167f) return white;
    const bool triangle = p.x < fork * (1.0f - std::fabs(p.y - 0.5f) * 2.0f) - 0.18f;
    if (triangle) return black;
    if (p.x < fork * (1.0f - std::fabs(p.y - 0.5f) * 2.0f) - 0.1f) return gold;
    return p.y < 0.5f ? red : blue;
}

Colour Arabic(float u, float v) {
    // A green field with a white blade under a white band.
    const Point p = At(u, v);
    const Colour green = Rgb(0, 108, 53), white = Rgb(255, 255, 255);
    if (std::fabs(p.y - 0.4f) < 0.06f && std::fabs(p.x - 0.75f) < 0.45f) return white;
    if (std::fabs(p.y - 0.68f) < 0.03f && p.x > 0.35f && p.x < 1.15f) return white;
    if (std::fabs(p.y - 0.68f) < 0.06f && std::fabs(p.x - 0.4f) < 0.05f) return white;
    return green;
}

Colour Czech(float u, float v) {
    const Point p = At(u, v);
    if (p.x < 0.75f * (1.0f - std::fabs(p.y - 0.5f) * 2.0f)) return Rgb(17, 69, 126);
    return p.y < 0.5f ? Rgb(255, 255, 255) : Rgb(215, 20, 26);
}

Colour Greek(float u, float v) {
    const Point p = At(u, v);
    const Colour blue = Rgb(13, 94, 175), white = Rgb(255, 255, 255);
    if (p.x < 0.556f && p.y < 0.556f) {
        const bool cross = std::fabs(p.x - 0.278f) < 0.056f || std::fabs(p.y - 0.278f) < 0.056f;
        return cross ? white : blue;
    }
    return static_cast<int>(p.y * 9.0f) % 2 == 0 ? blue : white;
}

Colour Israeli(float u, float v) {
    const Point p = At(u, v);
    const Colour blue = Rgb(0, 56, 184), white = Rgb(255, 255, 255);
    if ((p.y > 0.1f && p.y < 0.25f) || (p.y > 0.75f && p.y < 0.9f)) return blue;
    // The star of two triangles, drawn as their outlines.
    const Point c{0.75f, 0.5f};
    auto triangle = [&](float radius, float turn) {
        std::vector<Point> t;
        for (int i = 0; i < 3; ++i) {
            const float a = turn + static_cast<float>(i) * 2.0f * 3.14159265f / 3.0f;
            t.push_back({c.x + radius * std::sin(a), c.y - radius * std::cos(a)});
        }
        return t;
    };
    const float outer = 0.2f, inner = 0.15f;
    for (float turn : {0.0f, 3.14159265f})
        if (InPolygon(p, triangle(outer, turn)) && !InPolygon(p, triangle(inner, turn))) return blue;
    return white;
}

Colour Korean(float u, float v) {
    const Point p = At(u, v);
    const Colour red = Rgb(205, 46, 58), blue = Rgb(0, 71, 160), black = Rgb(0, 0, 0), white = Rgb(255, 255, 255);
    const float x = p.x - 0.75f, y = p.y - 0.5f, r = 0.25f;
    if (std::hypot(x, y) < r) {
        // The two commas: the top half red, with a red and a blue half-size disc along the diagonal.
        const float c = std::cos(0.59f), s = std::sin(0.59f);
        const float a = x * c + y * s, b = -x * s + y * c;  // turned so the dividing line runs along a
        if (std::hypot(a + r / 2, b) < r / 2) return red;
        if (std::hypot(a - r / 2, b) < r / 2) return blue;
        return b < 0 ? red : blue;
    }
    // A short bar group in each corner, along the diagonals.
    for (const Point corner : {Point{0.33f, 0.22f}, Point{1.17f, 0.22f}, Point{0.33f, 0.78f}, Point{1.17f, 0.78f}}) {
        const float dx = p.x - corner.x, dy = p.y - corner.y;
        const float diagonal = (corner.x < 0.75f) == (corner.y < 0.5f) ? 1.0f : -1.0f;
        const float along = (dx + diagonal * dy) / std::sqrt(2.0f), across = (dx - diagonal * dy) / std::sqrt(2.0f);
        if (std::fabs(across) < 0.1f && std::fabs(along) < 0.09f && static_cast<int>((along + 0.09f) / 0.036f) % 2 == 0)
            return black;
    }
    return white;
}

Colour Portuguese(float u, float v) {
    const Point p = At(u, v);
    if (std::hypot(p.x - 0.6f, p.y - 0.5f) < 0.2f) return std::hypot(p.x - 0.6f, p.y - 0.5f) < 0.12f ? Rgb(255, 255, 255) : Rgb(255, 225, 0);
    return p.x < 0.6f ? Rgb(4, 106, 56) : Rgb(218, 41, 28);
}

// Three horizontal bands with a small shield at the hoist side.
Design Shielded(Colour top, Colour middle, Colour bottom, Colour shield, Colour charge) {
    const Design bands = Horizontal({{1.0f / 3.0f, top}, {1.0f / 3.0f, middle}, {1.0f / 3.0f, bottom}});
    return [=](float u, float v) {
        const Point p = At(u, v);
        const float x = p.x - 0.45f, y = p.y - 0.45f;
        const bool inShield = std::fabs(x) < 0.17f && y > -0.22f && (y < 0.1f || std::hypot(x, y - 0.1f) < 0.17f);
        if (!inShield) return bands(u, v);
        const bool rim = std::fabs(x) > 0.14f || y < -0.19f || (y >= 0.1f && std::hypot(x, y - 0.1f) > 0.14f);
        if (rim) return Rgb(255, 255, 255);
        const bool cross = (std::fabs(x) < 0.025f && y > -0.15f && y < 0.15f) || (std::fabs(y + 0.06f) < 0.022f && std::fabs(x) < 0.09f);
        return cross ? charge : shield;
    };
}

Colour Turkish(float u, float v) {
    const Point p = At(u, v);
    const Colour red = Rgb(227, 10, 23), white = Rgb(255, 255, 255);
    const bool crescent = std::hypot(p.x - 0.5f, p.y - 0.5f) < 0.25f && std::hypot(p.x - 0.5625f, p.y - 0.5f) >= 0.2f;
    if (crescent || InStar(p, {0.83f, 0.5f}, 0.125f, -3.14159265f / 2.0f)) return white;
    return red;
}

Colour Vietnamese(float u, float v) {
    return InStar(At(u, v), {0.75f, 0.5f}, 0.3f) ? Rgb(255, 205, 0) : Rgb(218, 37, 29);
}

Colour Chinese(float u, float v) {
    const Point p = At(u, v);
    const Colour yellow = Rgb(255, 222, 0);
    if (InStar(p, {0.25f, 0.25f}, 0.15f)) return yellow;
    for (const Point small : {Point{0.5f, 0.1f}, Point{0.6f, 0.2f}, Point{0.6f, 0.35f}, Point{0.5f, 0.45f}})
        if (InStar(p, small, 0.05f, std::atan2(0.25f - small.x, small.y - 0.25f))) return yellow;
    return Rgb(238, 28, 37);
}

struct Flag {
    const char* code;
    Design design;
};

std::vector<Flag> AllFlags() {
    const Colour white = Rgb(255, 255, 255);
    auto three = [](Colour a, Colour b, Colour c) { return Horizontal({{1.0f / 3.0f, a}, {1.0f / 3.0f, b}, {1.0f / 3.0f, c}}); };
    return {
        {"EN", English},
        {"FR", Vertical(Rgb(0, 85, 164), Rgb(255, 255, 255), Rgb(239, 65, 53))},
        {"DE", Horizontal({{1.0f / 3.0f, Rgb(0, 0, 0)}, {1.0f / 3.0f, Rgb(221, 0, 0)}, {1.0f / 3.0f, Rgb(255, 206, 0)}})},
        {"ES", Horizontal({{0.25f, Rgb(170, 21, 27)}, {0.5f, Rgb(241, 191, 0)}, {0.25f, Rgb(170, 21, 27)}})},
        {"JA", Japanese},
        {"AF", SouthAfrican},
        {"AR", Arabic},
        {"BG", three(white, Rgb(0, 150, 110), Rgb(214, 38, 18))},
        {"CS", Czech},
        {"DA", Nordic(Rgb(200, 16, 46), white, 0.125f)},
        {"EL", Greek},
        {"ET", three(Rgb(0, 114, 206), Rgb(0, 0, 0), white)},
        {"FI", Nordic(white, Rgb(0, 47, 108), 0.18f)},
        {"FO", Nordic(white, Rgb(237, 41, 57), 0.11f, Rgb(0, 101, 189), 0.045f)},
        {"HU", three(Rgb(206, 41, 57), white, Rgb(71, 112, 80))},
        {"IN", Horizontal({{0.5f, Rgb(255, 0, 0)}, {0.5f, white}})},
        {"IS", Nordic(Rgb(2, 82, 156), Rgb(220, 30, 53), 0.11f, white, 0.045f)},
        {"IT", Vertical(Rgb(0, 146, 70), white, Rgb(206, 43, 55))},
        {"IW", Israeli},
        {"KO", Korean},
        {"LT", three(Rgb(253, 185, 19), Rgb(0, 106, 68), Rgb(193, 39, 45))},
        {"LV", Horizontal({{0.4f, Rgb(158, 48, 57)}, {0.2f, white}, {0.4f, Rgb(158, 48, 57)}})},
        {"NL", three(Rgb(174, 28, 40), white, Rgb(33, 70, 139))},
        {"NO", Nordic(Rgb(186, 12, 47), Rgb(0, 32, 91), 0.11f, white, 0.045f)},
        {"PL", Horizontal({{0.5f, white}, {0.5f, Rgb(220, 20, 60)}})},
        {"PT", Portuguese},
        {"RO", Vertical(Rgb(0, 43, 127), Rgb(252, 209, 22), Rgb(206, 17, 38))},
        {"RU", three(white, Rgb(0, 57, 166), Rgb(213, 43, 30))},
        {"SH", three(Rgb(0, 56, 147), white, Rgb(206, 17, 38))},
        {"SK", Shielded(white, Rgb(11, 78, 162), Rgb(238, 28, 37), Rgb(238, 28, 37), white)},
        {"SL", Shielded(white, Rgb(0, 93, 164), Rgb(237, 28, 36), Rgb(0, 93, 164), white)},
        {"SV", Nordic(Rgb(0, 106, 167), Rgb(254, 204, 0), 0.14f)},
        {"TH", Horizontal({{1.0f / 6.0f, Rgb(165, 25, 49)}, {1.0f / 6.0f, white}, {1.0f / 3.0f, Rgb(45, 42, 74)}, {1.0f / 6.0f, white}, {1.0f / 6.0f, Rgb(165, 25, 49)}})},
        {"TR", Turkish},
        {"VI", Vietnamese},
        {"ZH", Chinese},
    };
}

}  // namespace

int main(int argc, char** argv) {
    return tools::PainterMain(argc, argv, [](const tools::Picture& picture) {
        for (const Flag& flag : AllFlags()) picture(flag.code, Paint(flag.design));
    });
}
