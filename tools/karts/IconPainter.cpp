#include "IconPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Maths.h"
#include "engine/render/Primitives.h"

namespace kartforge {
namespace {

constexpr int kSupersample = 3;
constexpr float kMargin = 0.06f;   // of the icon's side, on each edge
constexpr int kRimPixels = 2;      // dark outline width in icon pixels
const glm::vec3 kLight = glm::normalize(glm::vec3(0.35f, 1.0f, 0.45f));
const glm::vec3 kRimColor(0.09f, 0.07f, 0.12f);

engine::Mesh UnitMesh(Shape shape) {
    switch (shape) {
        case Shape::Box: return engine::Primitives::Box(glm::vec3(1.0f));
        case Shape::Sphere: return engine::Primitives::Sphere(0.5f, 16, 10);
        case Shape::Cylinder: return engine::Primitives::Cylinder(0.5f, 1.0f, 16);
        case Shape::Capsule: return engine::Primitives::Capsule(0.5f, 2.0f, 16, 10);
    }
    return engine::Primitives::Box(glm::vec3(1.0f));
}

struct Tri {
    glm::vec3 p[3];  // screen x, y (pixels of the big image), depth (larger is nearer)
    glm::vec3 n[3];  // world normals
    glm::vec3 color;
};

}  // namespace

engine::Image IconPainter::Paint(const std::vector<Placed>& pieces, glm::vec3 from, int size) {
    const glm::mat4 view = glm::lookAt(glm::normalize(from) * 20.0f, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    std::vector<Tri> tris;
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const Placed& placed : pieces) {
        const Piece& piece = *placed.piece;
        const engine::Mesh mesh = UnitMesh(piece.shape);
        const glm::quat rotation = engine::math::Euler(piece.euler);
        const glm::vec3 origin = placed.offset + piece.position;
        const auto& v = mesh.vertices();
        const auto& idx = mesh.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Tri t;
            t.color = glm::vec3(piece.color);
            for (int k = 0; k < 3; ++k) {
                const engine::Vertex& vertex = v[idx[i + k]];
                const glm::vec3 world = origin + rotation * (vertex.position * piece.scale);
                const glm::vec4 eye = view * glm::vec4(world, 1.0f);
                // The look-at maths is right-handed and the world is not (+X right, +Z forward): mirror x
                // so the kart's right side shows on the right. Eye z: larger is nearer the viewer.
                t.p[k] = glm::vec3(-eye.x, eye.y, eye.z);
                // Normals of a scaled shape: inverse scale, then the rotation.
                t.n[k] = glm::normalize(rotation * (vertex.normal / piece.scale));
                lo = glm::min(lo, glm::vec2(t.p[k]));
                hi = glm::max(hi, glm::vec2(t.p[k]));
            }
            tris.push_back(t);
        }
    }

    const int big = size * kSupersample;
    // Fit the outline into the square inside the margin, centred.
    const glm::vec2 extent = hi - lo;
    const float scale = (big * (1.0f - 2 * kMargin)) / std::max(extent.x, extent.y);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    for (Tri& t : tris)
        for (glm::vec3& p : t.p) {
            const glm::vec2 s = (glm::vec2(p) - centre) * scale + glm::vec2(big * 0.5f);
            p = glm::vec3(s.x, big - s.y, p.z);  // rows from the top
        }

    std::vector<float> depth(static_cast<size_t>(big) * big, std::numeric_limits<float>::lowest());
    std::vector<glm::vec3> color(static_cast<size_t>(big) * big, glm::vec3(0.0f));
    for (const Tri& t : tris) {
        const glm::vec3 &a = t.p[0], &b = t.p[1], &c = t.p[2];
        const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (std::fabs(area) < 1e-8f) continue;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
                float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
                float w2 = 1.0f - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                const float z = w0 * a.z + w1 * b.z + w2 * c.z;
                const size_t i = static_cast<size_t>(y) * big + x;
                if (z <= depth[i]) continue;
                depth[i] = z;
                const glm::vec3 n = glm::normalize(w0 * t.n[0] + w1 * t.n[1] + w2 * t.n[2]);
                const float light = 0.42f + 0.58f * std::max(0.0f, glm::dot(n, kLight));
                color[i] = glm::min(t.color * light, glm::vec3(1.0f));
            }
        }
    }

    // The outline: covered pixels grown by the rim width (a square grow, rows then columns).
    std::vector<uint8_t> covered(color.size());
    for (size_t i = 0; i < covered.size(); ++i) covered[i] = depth[i] > std::numeric_limits<float>::lowest() ? 1 : 0;
    const int r = kRimPixels * kSupersample;
    // Each pixel of `to` is set when a pixel of `from` within r along x (or along y) is.
    const auto grow = [big, r](const std::vector<uint8_t>& from, std::vector<uint8_t>& to, bool alongX) {
        for (int y = 0; y < big; ++y)
            for (int x = 0; x < big; ++x) {
                const int at = alongX ? x : y;
                uint8_t any = 0;
                for (int d = std::max(0, at - r); d <= std::min(big - 1, at + r) && !any; ++d)
                    any = from[static_cast<size_t>(alongX ? y : d) * big + (alongX ? d : x)];
                to[static_cast<size_t>(y) * big + x] = any;
            }
    };
    std::vector<uint8_t> rows(covered.size(), 0), grown(covered.size(), 0);
    grow(covered, rows, true);
    grow(rows, grown, false);

    // Down to the icon size, averaging colour weighted by coverage.
    engine::Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec3 sum(0.0f);
            int count = 0;
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const size_t i = static_cast<size_t>(y * kSupersample + sy) * big + (x * kSupersample + sx);
                    if (covered[i]) {
                        sum += color[i];
                        ++count;
                    } else if (grown[i]) {
                        sum += kRimColor;
                        ++count;
                    }
                }
            if (count == 0) continue;
            const glm::vec3 c = sum / static_cast<float>(count);
            const float alpha = static_cast<float>(count) / (kSupersample * kSupersample);
            image.Set(x, y, glm::u8vec4(static_cast<uint8_t>(std::lround(c.x * 255)), static_cast<uint8_t>(std::lround(c.y * 255)),
                                        static_cast<uint8_t>(std::lround(c.z * 255)), static_cast<uint8_t>(std::lround(alpha * 255))));
        }
    return image;
}

}  // namespace kartforge
