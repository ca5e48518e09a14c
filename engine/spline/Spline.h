#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// One control point of a spline: where the curve passes and which way is up there.
struct SplinePoint {
    glm::dvec3 position{0.0};
    glm::dvec3 up{0.0, 1.0, 0.0};
};

// The curve's state at one fraction of its length. The rotation looks along the tangent (+Z forward) with
// up taken from the control points' up vectors.
struct SplineSample {
    glm::dvec3 position{0.0};
    glm::dvec3 tangent{0.0, 0.0, 1.0};  // unit length
    glm::dvec3 up{0.0, 1.0, 0.0};       // unit length, perpendicular to the tangent
    glm::dquat rotation{1.0, 0.0, 0.0, 0.0};
};

// A centripetal Catmull-Rom spline through its control points, open or closed, parameterised by arc
// length: a fraction 0..1 is a share of the whole length. Evaluation and projection go through a table of
// samples built when the points are set, refined locally, all in double precision.
class Spline {
public:
    Spline() = default;
    Spline(std::vector<SplinePoint> points, bool closed) { SetPoints(std::move(points), closed); }

    void SetPoints(std::vector<SplinePoint> points, bool closed);
    const std::vector<SplinePoint>& points() const { return points_; }
    bool closed() const { return closed_; }
    double length() const { return length_; }
    int segmentCount() const { return static_cast<int>(segments_.size()); }

    // The curve at `fraction` of its length; fractions outside 0..1 are clamped.
    SplineSample Evaluate(double fraction) const;
    glm::dvec3 EvaluatePosition(double fraction) const;
    // The fraction 0..1 of the curve point nearest to `position`, searched over the whole curve. A closed
    // curve is not wrapped: its seam lies at fractions 0 and 1. `nearest` receives that point when given.
    double Project(const glm::dvec3& position, glm::dvec3* nearest = nullptr) const;

    // Seen from above after `linear` (the linear part of a world transform), for each stretch of the curve (a
    // quarter of a segment): an upper bound of how far, in radians, the curve's direction turns along it, or
    // infinity where its speed seen from above may come to zero. With them: the least such speed over the
    // bounded stretches (world units per unit of a segment's parameter), the greatest speed in local space
    // anywhere, and the greatest distance of a curve point from the local origin. Made into `table`, whose
    // room is kept (nothing is allocated when it holds enough: stretchCount()).
    struct TurnTable {
        std::vector<double> turns;
        double leastSpeed = 0.0;
        double greatestLocalSpeed = 0.0;
        double reach = 0.0;
    };
    void TurnsSeenFromAbove(const glm::dmat3& linear, TurnTable& table) const;
    int stretchCount() const { return segmentCount() * (kSamplesPerSegment / kIntervalsPerStretch); }
    // The stretch of that table that holds the point Evaluate and EvaluatePosition give for `fraction`; only for
    // a curve with segments.
    int StretchAt(double fraction) const {
        return IntervalAt(std::clamp(fraction, 0.0, 1.0) * length_) / kIntervalsPerStretch;
    }

private:
    // Cubic a t^3 + b t^2 + c t + d over t in 0..1, with the ups of its two ends.
    struct Segment {
        glm::dvec3 a, b, c, d;
        glm::dvec3 up0, up1;
        glm::dvec3 At(double t) const { return ((a * t + b) * t + c) * t + d; }
        glm::dvec3 Derivative(double t) const { return (3.0 * a * t + 2.0 * b) * t + c; }
        glm::dvec3 Second(double t) const { return 6.0 * a * t + 2.0 * b; }
    };
    static constexpr int kSamplesPerSegment = 16;
    static constexpr int kIntervalsPerStretch = 4;
    // Segments per block of the projection's coarse bounds.
    static constexpr int kSegmentsPerBlock = 16;

    void Build();
    // Arc length of `segment` between parameters t0 and t1 (Gauss-Legendre, 5 points).
    double ArcLength(const Segment& segment, double t0, double t1) const;
    // Segment and parameter at arc length `s` from the start.
    void Locate(double s, int& segment, double& t) const;
    // The table entry whose interval holds arc length `s` (the first or the last beyond the ends).
    int IntervalAt(double s) const;
    // Nearest parameter to `x` within [t0, t1] of one segment; returns the squared distance.
    double NearestInInterval(const Segment& segment, double t0, double t1, const glm::dvec3& x, double& t) const;

    std::vector<SplinePoint> points_;
    bool closed_ = false;
    std::vector<Segment> segments_;
    // Table entry k: segment k / kSamplesPerSegment at t = (k % kSamplesPerSegment) / kSamplesPerSegment; the
    // last entry is the curve's end.
    std::vector<double> sampleLength_;
    std::vector<glm::dvec3> samplePosition_;
    // For an even division of the length into buckets, a table entry near the start of each: the search for
    // an arc length starts there.
    std::vector<int> bucketEntry_;
    double bucketsPerLength_ = 0.0;
    // A ball around each segment's samples, so projection skips segments that cannot be nearer; and a ball
    // around each block of segments, so that whole stretches of a long curve are skipped at once.
    struct Bound {
        glm::dvec3 center{0.0};
        double radius = 0.0;
        // How far `x` stands outside the ball (negative inside): no sample of it is nearer.
        double Reach(const glm::dvec3& x) const { return glm::length(center - x) - radius; }
    };
    static Bound Enclose(const glm::dvec3* samples, int count);
    std::vector<Bound> segmentBounds_;
    std::vector<Bound> blockBounds_;
    double length_ = 0.0;
};

// Scene data form: {"closed": bool, "points": [p, ...]} where each p is [x, y, z] or
// {"position": [x, y, z], "up": [x, y, z]}.
template <class BasicJson>
void to_json(BasicJson& json, const Spline& spline) {
    json = BasicJson::object();
    json["closed"] = spline.closed();
    BasicJson points = BasicJson::array();
    for (const SplinePoint& p : spline.points()) {
        BasicJson point = BasicJson::object();
        point["position"] = BasicJson::array({p.position.x, p.position.y, p.position.z});
        point["up"] = BasicJson::array({p.up.x, p.up.y, p.up.z});
        points.push_back(std::move(point));
    }
    json["points"] = std::move(points);
}

template <class BasicJson>
void from_json(const BasicJson& json, Spline& spline) {
    auto vec = [](const BasicJson& a) {
        if (!a.is_array() || a.size() != 3) throw std::invalid_argument("expected an array of 3 numbers");
        return glm::dvec3(a[0].template get<double>(), a[1].template get<double>(), a[2].template get<double>());
    };
    if (!json.is_object()) throw std::invalid_argument("expected a spline object");
    std::vector<SplinePoint> points;
    if (json.contains("points")) {
        for (const auto& p : json.at("points")) {
            SplinePoint point;
            if (p.is_object()) {
                point.position = vec(p.at("position"));
                if (p.contains("up")) point.up = vec(p.at("up"));
            } else {
                point.position = vec(p);
            }
            points.push_back(point);
        }
    }
    const auto closed = json.find("closed");
    spline.SetPoints(std::move(points), closed != json.end() && closed->template get<bool>());
}

}  // namespace engine
