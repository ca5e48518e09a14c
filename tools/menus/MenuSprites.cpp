// Paints the home screens' icons as white PNG sprites (widgets tint them with their colour): page arrows,
// play, settings gear, lock, cup, dice, advert camera, the ability bubble and the rating star; and the
// settings' on and off switches, in colour.
//
//     kartrace_menu_sprites OUTDIR            writes every sprite into OUTDIR
//     kartrace_menu_sprites --check DIR       exits 1 when a sprite in DIR differs from what this program paints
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

constexpr float kPi = 3.14159265f;

// Inside test in a unit square: x right, y down, both 0..1.
using Inside = std::function<bool(float x, float y)>;

engine::Image Paint(int width, int height, const Inside& inside) {
    return tools::SpritePainter::Paint(width, height, [&](float x, float y) { return inside(x / width, y / height); });
}

bool InCircle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) <= r; }

bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r);
    const float cy = std::clamp(y, y0 + r, y1 - r);
    return std::hypot(x - cx, y - cy) <= r;
}

// Left of the directed edge a -> b (screen orientation, y down) for every edge: inside a convex polygon
// given clockwise on screen.
bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx, float cy) {
    auto side = [&](float px, float py, float qx, float qy) { return (qx - px) * (y - py) - (qy - py) * (x - px); };
    const float s1 = side(ax, ay, bx, by), s2 = side(bx, by, cx, cy), s3 = side(cx, cy, ax, ay);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// A thick chevron pointing right (or left), as two rounded strokes.
bool InChevron(float x, float y, bool right) {
    if (!right) x = 1 - x;
    auto stroke = [&](float ax, float ay, float bx, float by, float w) {
        const float dx = bx - ax, dy = by - ay;
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(x - (ax + t * dx), y - (ay + t * dy)) <= w;
    };
    return stroke(0.32f, 0.15f, 0.68f, 0.5f, 0.1f) || stroke(0.68f, 0.5f, 0.32f, 0.85f, 0.1f);
}

bool InGear(float x, float y) {
    const float dx = x - 0.5f, dy = y - 0.5f;
    const float d = std::hypot(dx, dy);
    if (d < 0.16f) return false;
    if (d <= 0.34f) return true;
    if (d > 0.47f) return false;
    // Eight square teeth.
    const float a = std::atan2(dy, dx);
    const float step = 2 * kPi / 8;
    const float nearest = std::round(a / step) * step;
    const float offset = std::abs(std::sin(a - nearest)) * d;
    return offset <= 0.075f;
}

bool InLock(float x, float y) {
    if (InRoundedRect(x, y, 0.18f, 0.45f, 0.82f, 0.92f, 0.07f)) return !InCircle(x, y, 0.5f, 0.64f, 0.07f) &&
                                                                     !(std::abs(x - 0.5f) < 0.03f && y > 0.64f && y < 0.8f);
    const float d = std::hypot(x - 0.5f, y - 0.45f);
    return y <= 0.45f && d <= 0.27f && d >= 0.17f;
}

bool InCup(float x, float y) {
    // Bowl: the lower half of a disc with a flat top.
    const bool bowl = y >= 0.12f && y <= 0.55f && InCircle(x, y, 0.5f, 0.12f, 0.34f) && std::abs(x - 0.5f) <= 0.3f;
    const float hd = std::hypot(x - 0.5f, y - 0.3f);
    const bool handles = y < 0.45f && hd >= 0.3f && hd <= 0.38f && std::abs(x - 0.5f) > 0.26f;
    const bool stem = std::abs(x - 0.5f) <= 0.05f && y >= 0.5f && y <= 0.75f;
    const bool base = InRoundedRect(x, y, 0.28f, 0.74f, 0.72f, 0.88f, 0.04f);
    return bowl || handles || stem || base;
}

bool InDice(float x, float y) {
    if (!InRoundedRect(x, y, 0.08f, 0.08f, 0.92f, 0.92f, 0.16f)) return false;
    const float pips[5][2] = {{0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {0.7f, 0.7f}};
    for (const auto& p : pips)
        if (InCircle(x, y, p[0], p[1], 0.08f)) return false;
    return true;
}

bool InVideo(float x, float y) {
    return InRoundedRect(x, y, 0.06f, 0.25f, 0.66f, 0.75f, 0.08f) || InTriangle(x, y, 0.62f, 0.5f, 0.94f, 0.26f, 0.94f, 0.74f);
}

bool InBubble(float x, float y) {
    return InRoundedRect(x, y, 0.02f, 0.02f, 0.98f, 0.8f, 0.12f) || InTriangle(x, y, 0.12f, 0.78f, 0.3f, 0.78f, 0.1f, 0.98f);
}

// A five-pointed star: inside when the point lies within the star's outline (the ten-cornered polygon
// of outer points and inner notches), point up.
bool InStar(float x, float y) {
    const float dx = x - 0.5f, dy = 0.54f - y;  // y up, centred a little low so the star sits in the square
    const float r = std::hypot(dx, dy);
    if (r < 1e-4f) return true;
    float a = std::atan2(dx, dy);  // 0 towards the top point
    const float sector = 2 * kPi / 5;
    a = std::fmod(std::fmod(a, sector) + sector, sector) - sector / 2;  // -36..36 degrees about a point
    // The outline between the point (radius outer, angle 0) and the notch (radius inner, angle 36).
    const float outer = 0.48f, inner = 0.2f;
    struct {
        float x, y;
    } p0{outer, 0}, p1{inner * std::cos(sector / 2), inner * std::sin(sector / 2)};
    // Point (r cos a, r |sin a|) against the line from p0 to p1: inside when on the origin's side.
    const float px = r * std::cos(a), py = r * std::abs(std::sin(a));
    const float cross = (p1.x - p0.x) * (py - p0.y) - (p1.y - p0.y) * (px - p0.x);
    return cross >= 0;
}

// The settings' switches: a pill with its knob, the knob on the right and green while on, on the left and
// grey while off. Painted in colour (the widget does not tint them).
engine::Image Switch(bool on) {
    const int width = 192, height = 96;
    const engine::Image pill = Paint(width, height, [](float x, float y) {
        return InRoundedRect(x * 2, y, 0.02f, 0.02f, 1.98f, 0.98f, 0.48f);  // x doubled: the picture is twice as wide
    });
    const float cx = on ? 0.74f : 0.26f;
    const engine::Image knob = Paint(width, height, [cx](float x, float y) { return InCircle(x * 2, y, cx * 2, 0.5f, 0.38f); });
    const float track[3] = {on ? 0.3f : 0.42f, on ? 0.8f : 0.44f, on ? 0.4f : 0.5f};
    engine::Image out(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float k = knob.At(x, y).w / 255.0f;
            uint8_t rgb[3];
            for (int c = 0; c < 3; ++c) rgb[c] = static_cast<uint8_t>(std::lround(255 * (track[c] * (1 - k) + 0.97f * k)));
            out.Set(x, y, {rgb[0], rgb[1], rgb[2], std::max(pill.At(x, y).w, knob.At(x, y).w)});
        }
    return out;
}

void AllSprites(const tools::Picture& picture) {
    picture("ArrowLeft", Paint(128, 128, [](float x, float y) { return InChevron(x, y, false); }));
    picture("ArrowRight", Paint(128, 128, [](float x, float y) { return InChevron(x, y, true); }));
    picture("Play", Paint(128, 128, [](float x, float y) { return InTriangle(x, y, 0.22f, 0.12f, 0.88f, 0.5f, 0.22f, 0.88f); }));
    picture("Gear", Paint(128, 128, InGear));
    picture("Lock", Paint(128, 128, InLock));
    picture("Cup", Paint(128, 128, InCup));
    picture("Dice", Paint(128, 128, InDice));
    picture("Video", Paint(128, 128, InVideo));
    picture("Bubble", Paint(256, 160, InBubble));
    picture("Star", Paint(128, 128, InStar));
    picture("SwitchOn", Switch(true));
    picture("SwitchOff", Switch(false));
}

}  // namespace

int main(int argc, char** argv) { return tools::PainterMain(argc, argv, AllSprites); }
