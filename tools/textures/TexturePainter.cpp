// Paints the maps' surface textures (ground, road, wall) as repeating PNG pictures.
//
//     kartrace_textures OUTDIR            writes every texture into OUTDIR
//     kartrace_textures --check DIR       exits 1 when a texture in DIR differs from what this program paints
//
// Everything comes from integer hashes and plain arithmetic, so two runs paint the same pixels, and every
// picture repeats seamlessly (the noise lattice wraps at the picture's edge).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "../common/GeneratedFiles.h"
#include "engine/graphics/Image.h"

namespace {

constexpr int kSize = 128;

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

float Random(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xffffu) / 65535.0f; }

// Value noise in [0, 1] with `cells` lattice cells across the picture, wrapping at its edges.
float Noise(float x, float y, int cells, uint32_t seed) {
    const float fx = x * cells / kSize, fy = y * cells / kSize;
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) { return Random(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
    const float a = at(ix, iy), b = at(ix + 1, iy), c = at(ix, iy + 1), d = at(ix + 1, iy + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Sum of octaves, in [0, 1].
float Fractal(float x, float y, int cells, uint32_t seed, int octaves = 4) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int o = 0; o < octaves; ++o) {
        sum += Noise(x, y, cells << o, seed + o) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

using Shader = std::function<glm::vec3(int x, int y)>;

engine::Image Paint(const Shader& shader, int width = kSize, int height = kSize) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec3 c = glm::clamp(shader(x, y), glm::vec3(0), glm::vec3(1));
            image.Set(x, y, {static_cast<uint8_t>(c.x * 255 + 0.5f), static_cast<uint8_t>(c.y * 255 + 0.5f),
                             static_cast<uint8_t>(c.z * 255 + 0.5f), 255});
        }
    return image;
}

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

engine::Image Grass() {
    return Paint([](int x, int y) {
        const float n = Fractal(x, y, 4, 11);
        const float blade = Random(x, y / 3, 12);  // short upright streaks
        glm::vec3 c = Mix({0.22f, 0.45f, 0.16f}, {0.42f, 0.66f, 0.24f}, n);
        if (blade > 0.93f) c *= 1.25f;
        if (Random(x, y, 13) > 0.995f) c = {0.95f, 0.9f, 0.4f};  // a flower now and then
        return c;
    });
}

engine::Image Rock() {
    return Paint([](int x, int y) {
        // Strata: bands along y, bent by noise.
        const float bend = Fractal(x, y, 2, 21, 3) * 18;
        const float band = std::fmod(y + bend, 16.0f) / 16.0f;
        const float n = Fractal(x, y, 8, 22);
        glm::vec3 c = Mix({0.62f, 0.32f, 0.18f}, {0.84f, 0.55f, 0.33f}, band * 0.6f + n * 0.4f);
        if (band < 0.08f) c *= 0.75f;  // the seams between layers
        return c;
    });
}

engine::Image Snow() {
    return Paint([](int x, int y) {
        const float n = Fractal(x, y, 4, 31);
        glm::vec3 c = Mix({0.78f, 0.85f, 0.95f}, {0.97f, 0.98f, 1.0f}, n);
        if (Random(x, y, 32) > 0.985f) c = {1, 1, 1};  // glints
        return c;
    });
}

engine::Image Ice() {
    return Paint([](int x, int y) {
        const float n = Fractal(x, y, 3, 41);
        const float crack = std::abs(Fractal(x, y, 4, 42, 2) - 0.5f);
        glm::vec3 c = Mix({0.45f, 0.7f, 0.88f}, {0.75f, 0.9f, 0.98f}, n);
        if (crack < 0.02f) c = {0.92f, 0.97f, 1.0f};
        return c;
    });
}

engine::Image Planks() {
    return Paint([](int x, int y) {
        const int plank = x / 16;  // planks run along y, 16 pixels wide
        const float grain = Fractal(x * 0.25f + plank * 7, y * 2.0f, 4, 51 + plank, 3);
        const float shade = Random(plank, 0, 52) * 0.25f;
        glm::vec3 c = Mix({0.42f, 0.28f, 0.16f}, {0.66f, 0.47f, 0.29f}, grain - shade + 0.15f);
        if (x % 16 == 0) c *= 0.45f;                                          // the gaps between planks
        if ((y + plank * 37) % kSize < 2) c *= 0.6f;                          // plank ends
        if ((x % 16 == 3 || x % 16 == 12) && (y + plank * 37) % kSize == 5) c *= 0.4f;  // nails
        return c;
    });
}

engine::Image Needles() {
    return Paint([](int x, int y) {
        const float n = Fractal(x, y, 4, 61);
        glm::vec3 c = Mix({0.26f, 0.2f, 0.12f}, {0.42f, 0.32f, 0.18f}, n);
        // Fallen needles: short strokes in two directions.
        if (Random(x / 2, (x + y) / 6, 62) > 0.9f) c = {0.55f, 0.4f, 0.2f};
        if (Random((x - y) / 6, y / 2, 63) > 0.93f) c = {0.3f, 0.42f, 0.2f};
        return c;
    });
}

engine::Image Sand() {
    return Paint([](int x, int y) {
        const float n = Fractal(x, y, 8, 71, 3);
        // Ripples across the picture, bent a little.
        const float ripple = 0.5f + 0.5f * std::sin((y + Fractal(x, y, 2, 72, 2) * 20) * 6.2831853f / 8.0f);
        glm::vec3 c = Mix({0.8f, 0.64f, 0.4f}, {0.95f, 0.83f, 0.58f}, n * 0.6f + ripple * 0.4f);
        if (Random(x, y, 73) > 0.99f) c *= 0.7f;
        return c;
    });
}

// A road along v (the picture's y); u (x) runs across it, so the edge lines sit at both sides.
engine::Image Road(glm::vec3 dark, glm::vec3 light, glm::vec3 line, bool centreDashes, uint32_t seed) {
    return Paint([=](int x, int y) {
        const float n = Fractal(x, y, 8, seed);
        glm::vec3 c = Mix(dark, light, n);
        if (Random(x, y, seed + 1) > 0.97f) c *= 0.8f;  // grit
        const int edge = std::min(x, kSize - 1 - x);
        if (edge >= 3 && edge < 7) c = line * (0.92f + 0.08f * n);
        if (centreDashes && std::abs(x - kSize / 2) < 2 && y < kSize / 2) c = line * (0.92f + 0.08f * n);
        return c;
    });
}

// Rounded stones in rows (a harbour's setts), yellow edge lines.
engine::Image Cobbles() {
    return Paint([](int x, int y) {
        const int row = y / 8;
        const int shifted = x + (row % 2) * 4;
        const int col = shifted / 8;
        const float cx = col * 8 + 4 - (row % 2) * 4.0f, cy = row * 8 + 4;
        const float d = std::max(std::abs(x - cx), std::abs(y - cy));
        const float tone = Random(col, row, 91) * 0.25f + Fractal(x, y, 8, 92, 2) * 0.2f;
        glm::vec3 c = Mix({0.42f, 0.42f, 0.46f}, {0.66f, 0.64f, 0.6f}, tone + 0.3f);
        if (d > 3.2f) c *= 0.55f;  // the joints
        const int edge = std::min(x, kSize - 1 - x);
        if (edge >= 3 && edge < 7) c = {0.95f, 0.78f, 0.15f};
        return c;
    });
}

// Sandstone slabs with thin joints and white edge lines.
engine::Image Slabs() {
    return Paint([](int x, int y) {
        const int row = y / 32, col = (x + (row % 2) * 16) / 32;
        const float n = Fractal(x, y, 8, 95, 3);
        glm::vec3 c = Mix({0.72f, 0.55f, 0.38f}, {0.86f, 0.7f, 0.5f}, n * 0.7f + Random(col, row, 96) * 0.3f);
        if (y % 32 == 0 || (x + (row % 2) * 16) % 32 == 0) c *= 0.7f;
        const int edge = std::min(x, kSize - 1 - x);
        if (edge >= 3 && edge < 7) c = {0.97f, 0.95f, 0.9f};
        return c;
    });
}

// Black and white squares, 4 by 4: the start and finish line.
engine::Image Checker() {
    return Paint([](int x, int y) { return ((x / 16 + y / 16) % 2) ? glm::vec3(0.08f) : glm::vec3(0.96f); }, 64, 64);
}

void AllTextures(const tools::Picture& picture) {
    picture("Grass", Grass());
    picture("Rock", Rock());
    picture("Snow", Snow());
    picture("Ice", Ice());
    picture("Planks", Planks());
    picture("Needles", Needles());
    picture("Sand", Sand());
    picture("Asphalt", Road({0.2f, 0.21f, 0.23f}, {0.34f, 0.35f, 0.37f}, {0.95f, 0.95f, 0.9f}, true, 81));
    picture("Dirt", Road({0.45f, 0.32f, 0.2f}, {0.6f, 0.45f, 0.3f}, {0.9f, 0.85f, 0.7f}, false, 83));
    picture("SnowRoad", Road({0.62f, 0.68f, 0.78f}, {0.8f, 0.85f, 0.92f}, {0.2f, 0.35f, 0.8f}, true, 85));
    picture("Cobbles", Cobbles());
    picture("Slabs", Slabs());
    picture("Checker", Checker());
}

}  // namespace

int main(int argc, char** argv) { return tools::PainterMain(argc, argv, AllTextures); }
