// Paints the race HUD's plain shapes as white PNG sprites (widgets tint them with their colour).
//
//     kartrace_hud_sprites OUTDIR            writes every sprite into OUTDIR
//     kartrace_hud_sprites --check DIR       exits 1 when a sprite in DIR differs from what this program paints
//
// Shapes are computed from fixed numbers with 4x4 supersampled edges, so two runs paint the same pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/GeneratedFiles.h"
#include "../common/SpritePainter.h"
#include "engine/graphics/Image.h"

namespace {

using tools::SpritePainter;

// A disc filling the square.
engine::Image Circle(int size) {
    const float r = size * 0.5f;
    return SpritePainter::Paint(size, size, [r](float x, float y) { return std::hypot(x - r, y - r) <= r; });
}

// A ring of the given thickness at the square's edge.
engine::Image Ring(int size, float thickness) {
    const float r = size * 0.5f;
    return SpritePainter::Paint(size, size, [r, thickness](float x, float y) {
        const float d = std::hypot(x - r, y - r);
        return d <= r && d >= r - thickness;
    });
}

// A rectangle with rounded corners.
engine::Image RoundedRect(int width, int height, float radius) {
    return SpritePainter::Paint(width, height, [=](float x, float y) {
        const float cx = std::clamp(x, radius, width - radius);
        const float cy = std::clamp(y, radius, height - radius);
        return std::hypot(x - cx, y - cy) <= radius;
    });
}

// Streaks pointing at the centre round the edge of a portrait screen, clear in the middle: the speed
// effect. Each streak is a thin wedge along a ray from the centre, from its own start radius outwards.
engine::Image SpeedLines(int width, int height) {
    const float cx = width * 0.5f, cy = height * 0.5f;
    return SpritePainter::Paint(width, height, [=](float x, float y) {
        const float dx = (x - cx) / cx, dy = (y - cy) / cy;  // the screen as a unit square each way
        const float r = std::hypot(dx, dy);
        const float angle = std::atan2(dy, dx) / 6.2831853f + 0.5f;  // 0..1 round the centre
        const int streak = static_cast<int>(angle * 56);
        // A fixed scatter per streak: where it starts and how wide it is.
        const unsigned h = static_cast<unsigned>(streak) * 2654435761u;
        const float start = 0.72f + static_cast<float>((h >> 8) % 100) / 400.0f;
        const float width01 = 0.12f + static_cast<float>((h >> 16) % 100) / 500.0f;
        const float across = std::abs(angle * 56 - streak - 0.5f) * 2;  // 0 on the streak's ray, 1 at its edge
        return r > start && across < width01 * std::min(1.0f, (r - start) * 4);
    });
}

void AllSprites(const tools::Picture& picture) {
    picture("Circle", Circle(256));
    picture("Ring", Ring(256, 18.0f));
    picture("RoundedPanel", RoundedRect(256, 128, 40.0f));
    picture("SpeedLines", SpeedLines(312, 672));
}

}  // namespace

int main(int argc, char** argv) { return tools::PainterMain(argc, argv, AllSprites); }
