#include "MapLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Control point spacing along the path. Close, even spacing keeps the curve on the arcs where they meet
// the straights (at 40 units the curve turns about 20% tighter there than the arc).
constexpr double kPointStep = 10;
constexpr double kSpawnRow = 14;       // distance between grid rows
constexpr double kSpawnLane = 7;       // half the distance between the two lanes of the grid
constexpr double kKillDepth = 8;       // how far below the road the kill zones start
constexpr double kKillThickness = 12;
constexpr double kKillMargin = 250;    // the floor zone reaches this far beyond the track
constexpr double kFinishHeight = 120;  // the finish line's trigger, from just under the road up

glm::dvec2 Perp(glm::dvec2 d) { return {d.y, -d.x}; }  // right of a heading, seen from above (+Z forward, +X right)

double Cross(glm::dvec2 a, glm::dvec2 b) { return a.x * b.y - a.y * b.x; }

// Samples of the rounded polygon, from the middle of the first edge round to just before it.
struct PathSampler {
    std::vector<glm::dvec3> points;
    void Straight(glm::dvec2 a, double ya, glm::dvec2 b, double yb, bool includeStart) {
        const double length = glm::length(b - a);
        const int n = std::max(1, static_cast<int>(std::ceil(length / kPointStep)));
        for (int i = includeStart ? 0 : 1; i <= n; ++i) {
            const double t = static_cast<double>(i) / n;
            const glm::dvec2 p = a + (b - a) * t;
            points.push_back({p.x, ya + (yb - ya) * t, p.y});
        }
    }
    void Arc(glm::dvec2 centre, double radius, double startAngle, double sweep, double y) {
        const int n = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * radius / kPointStep)));
        for (int i = 1; i <= n; ++i) {
            const double a = startAngle + sweep * i / n;
            points.push_back({centre.x + radius * std::cos(a), y, centre.y + radius * std::sin(a)});
        }
    }
};

}  // namespace

MapLayout::Pose MapLayout::At(double fraction, double side, double lift) const {
    fraction -= std::floor(fraction);
    const engine::SplineSample s = spline.Evaluate(fraction);
    glm::dvec3 right = glm::cross(s.up, s.tangent);
    Pose pose;
    pose.position = s.position + right * side + glm::dvec3(0, 1, 0) * lift;
    pose.rotation = s.rotation;
    return pose;
}

bool MapLayout::Build(const MapDescription& d, MapLayout& out, std::vector<std::string>& errors) {
    const size_t before = errors.size();
    const int n = static_cast<int>(d.corners.size());
    auto corner = [&](int i) { return d.corners[((i % n) + n) % n]; };
    auto xz = [](const MapDescription::Corner& c) { return glm::dvec2(c.x, c.z); };

    // Each corner is rounded by an arc tangent to its two edges.
    struct Fillet {
        glm::dvec2 start, end, centre;
        double startAngle = 0, sweep = 0, y = 0;
        double tangent = 0;
    };
    std::vector<Fillet> fillets(n);
    for (int i = 0; i < n; ++i) {
        const glm::dvec2 prev = xz(corner(i - 1)), here = xz(corner(i)), next = xz(corner(i + 1));
        const glm::dvec2 din = glm::normalize(here - prev), dout = glm::normalize(next - here);
        const double turn = std::atan2(Cross(din, dout), glm::dot(din, dout));  // > 0 turns left (x to z)
        const double r = corner(i).radius;
        Fillet& f = fillets[i];
        f.y = corner(i).y;
        f.tangent = r * std::tan(std::abs(turn) / 2);
        f.start = here - din * f.tangent;
        f.end = here + dout * f.tangent;
        // Centre on the inside of the turn.
        const glm::dvec2 inward = turn > 0 ? -Perp(din) : Perp(din);
        f.centre = f.start + inward * r;
        f.startAngle = std::atan2(f.start.y - f.centre.y, f.start.x - f.centre.x);
        f.sweep = turn;
    }
    for (int i = 0; i < n; ++i) {
        const double edge = glm::length(xz(corner(i + 1)) - xz(corner(i)));
        if (fillets[i].tangent + fillets[(i + 1) % n].tangent > edge)
            errors.push_back("the edge from corner " + std::to_string(i) + " to corner " + std::to_string((i + 1) % n) +
                             " is too short for the radii of its corners");
    }
    if (errors.size() != before) return false;

    // From the middle of edge 0 (the finish line) round the lap.
    PathSampler path;
    const Fillet& f0 = fillets[0];
    const Fillet& f1 = fillets[1 % n];
    const glm::dvec2 mid = (f0.end + f1.start) * 0.5;
    const double midY = (f0.y + f1.y) * 0.5;
    path.Straight(mid, midY, f1.start, f1.y, true);
    for (int k = 1; k <= n; ++k) {
        const Fillet& f = fillets[k % n];
        path.Arc(f.centre, corner(k).radius, f.startAngle, f.sweep, f.y);
        const Fillet& next = fillets[(k + 1) % n];
        if (k < n) {
            path.Straight(f.end, f.y, next.start, next.y, false);
        } else {
            path.Straight(f.end, f.y, mid, midY, false);
            path.points.pop_back();  // the closed spline joins back to the first point
        }
    }
    out.controlPoints = path.points;
    std::vector<engine::SplinePoint> splinePoints;
    for (const glm::dvec3& p : out.controlPoints) splinePoints.push_back({p, {0, 1, 0}});
    out.spline.SetPoints(splinePoints, true);
    out.length = out.spline.length();

    // Tightest turn: the smallest circle through three points 8 units apart along the line (seen from above).
    out.minRadius = 1e9;
    const double step = 8 / out.length;
    for (double f = 0; f < 1; f += step / 2) {
        const glm::dvec3 a = out.spline.EvaluatePosition(f), b = out.spline.EvaluatePosition(std::fmod(f + step, 1.0)),
                         c = out.spline.EvaluatePosition(std::fmod(f + 2 * step, 1.0));
        const glm::dvec2 ab(b.x - a.x, b.z - a.z), bc(c.x - b.x, c.z - b.z), ac(c.x - a.x, c.z - a.z);
        const double area2 = std::abs(Cross(ab, ac));
        if (area2 < 1e-9) continue;
        const double radius = glm::length(ab) * glm::length(bc) * glm::length(ac) / (2 * area2);
        if (radius < out.minRadius) {
            out.minRadius = radius;
            out.minRadiusAt = f + step;
        }
    }

    out.boundsMin = out.boundsMax = out.controlPoints[0];
    for (const glm::dvec3& p : out.controlPoints) {
        out.boundsMin = glm::min(out.boundsMin, p);
        out.boundsMax = glm::max(out.boundsMax, p);
    }

    const double width = d.roadWidth;
    // Tall enough that no kart passes over it uncounted, however high an ability lifts it.
    out.finish = out.At(0, 0, kFinishHeight / 2 - 1);
    out.finishSize = {width + 4, kFinishHeight, 4};
    for (double f : d.checkpoints) out.checkpoints.push_back(out.At(f, 0, 1));

    // The grid stands behind the line: the player on the first row, the computer karts behind.
    auto gridSlot = [&](int slot) {
        const double back = 20 + kSpawnRow * slot;
        const double side = (slot % 2 == 0) ? -kSpawnLane : kSpawnLane;
        return out.At(1 - back / out.length, side, 1);
    };
    out.playerSpawns.push_back(gridSlot(0));
    for (int i = 0; i < d.botCount; ++i) out.botSpawns.push_back(gridSlot(i + 1));

    // The route runs from a little ahead of the grid to just past the line after the last lap.
    const double routeStart = 40, routeEnd = d.nbLaps * out.length + 20;
    for (double s = routeStart;; s += d.routeSpacing) {
        const bool last = s >= routeEnd;
        out.route.push_back(out.At((last ? routeEnd : s) / out.length, 0, 1).position);
        out.routeDistance.push_back(last ? routeEnd : s);
        if (last) break;
    }

    // One floor zone under everything, and side zones beside the open edges.
    const glm::dvec3 centre = (out.boundsMin + out.boundsMax) * 0.5;
    const glm::dvec3 extent = out.boundsMax - out.boundsMin;
    out.killZones.push_back({{{centre.x, out.boundsMin.y - kKillDepth - kKillThickness / 2 - 6, centre.z}, {1, 0, 0, 0}},
                             {extent.x + 2 * kKillMargin, kKillThickness, extent.z + 2 * kKillMargin}});
    for (const auto& [from, to] : d.openEdges) {
        const double span = (to - from) * out.length;
        const int pieces = std::max(1, static_cast<int>(std::ceil(span / 40)));
        for (int i = 0; i < pieces; ++i) {
            const double f = from + (to - from) * (i + 0.5) / pieces;
            const double pieceLength = span / pieces + 2;
            for (double side : {-1.0, 1.0}) {
                Pose pose = out.At(f, side * (width / 2 + 30), -kKillDepth - kKillThickness / 2);
                out.killZones.push_back({pose, {50, kKillThickness, pieceLength}});
            }
        }
    }
    return true;
}
