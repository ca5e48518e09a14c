#include "engine/spline/SplineContainer.h"

#include <cmath>
#include <limits>

#include "engine/assets/FieldReader.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_COMPONENT(SplineContainer, 0);

void SplineContainer::Reflect(TypeBuilder<SplineContainer>& type) {
    DeclareFields(type, Field("points", &SplineContainer::points), Field("closed", &SplineContainer::closed));
}

void SplineContainer::SetPoints(std::vector<Vec3> localPoints, bool isClosed) {
    points = std::move(localPoints);
    closed = isClosed;
    Rebuild();
}

const Spline& SplineContainer::spline() const {
    if (!built_) Rebuild();
    return spline_;
}

void SplineContainer::Rebuild() const {
    std::vector<SplinePoint> curve;
    curve.reserve(points.size());
    for (const Vec3& p : points) curve.push_back({glm::dvec3(p), {0.0, 1.0, 0.0}});
    spline_.SetPoints(std::move(curve), closed);
    built_ = true;
    for (LastProjection& last : last_) last.valid = false;
    turns_.built = false;
    const size_t stretches = static_cast<size_t>(spline_.stretchCount());
    turns_.table.turns.reserve(stretches);
    turns_.before.reserve(stretches + 1);
    turns_.unboundedBefore.reserve(stretches + 1);
}

double SplineContainer::Project(Vec3 worldPosition) const {
    const Spline& curve = spline();
    const uint64_t changes = transform().changeCount();
    for (const LastProjection& last : last_)
        if (last.valid && last.position == worldPosition && last.transformChanges == changes) return last.fraction;
    const double fraction = curve.Project(glm::dvec3(transform().InverseTransformPoint(worldPosition)));
    last_[older_] = {true, worldPosition, changes, fraction};
    older_ = 1 - older_;
    return fraction;
}

Vec3 SplineContainer::EvaluatePosition(double fraction) const {
    return transform().TransformPoint(Vec3(spline().EvaluatePosition(fraction)));
}

void SplineContainer::Evaluate(double fraction, Vec3& worldPosition, Quat& worldRotation) const {
    const SplineSample sample = spline().Evaluate(fraction);
    worldPosition = transform().TransformPoint(Vec3(sample.position));
    worldRotation = transform().rotation() * Quat(sample.rotation);
}

double SplineContainer::TurnBound(double from, double to) const {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const Spline& curve = spline();
    if (curve.segmentCount() == 0 || std::isnan(from) || std::isnan(to)) return kInfinity;
    if (!turns_.built || turns_.transformChanges != transform().changeCount()) BuildTurns();
    // The turns of stretches begin .. end - 1.
    const auto sum = [&](int begin, int end) {
        if (turns_.unboundedBefore[end] != turns_.unboundedBefore[begin]) return kInfinity;
        return turns_.before[end] - turns_.before[begin];
    };
    const int first = curve.StretchAt(from), last = curve.StretchAt(to);
    double turn = 0;
    if (to >= from) {
        turn = sum(first, last + 1);
    } else if (curve.closed()) {
        turn = sum(first, static_cast<int>(turns_.before.size()) - 1) + sum(0, last + 1);
    } else {
        return kInfinity;
    }
    return turn * (1 + 1e-9) + turns_.slack;
}

double SplineContainer::ChordHeadingError() const {
    if (spline().segmentCount() == 0) return std::numeric_limits<double>::infinity();
    if (!turns_.built || turns_.transformChanges != transform().changeCount()) BuildTurns();
    return turns_.headingError;
}

void SplineContainer::BuildTurns() const {
    const Transform& t = transform();
    const Quat rotation = t.rotation();
    const Vec3 scale = t.lossyScale();
    const Vec3 position = t.position();
    // EvaluatePosition's map is position + rotation * (scale * p); its linear part, column by column, in double.
    const glm::dquat turn(rotation);
    glm::dmat3 linear(0.0);
    for (int i = 0; i < 3; ++i) {
        glm::dvec3 axis(0.0);
        axis[i] = scale[i];
        linear[i] = turn * axis;
    }
    Spline::TurnTable& table = turns_.table;
    spline().TurnsSeenFromAbove(linear, table);

    turns_.before.assign(1, 0.0);
    turns_.unboundedBefore.assign(1, 0);
    for (const double stretch : table.turns) {
        const bool bounded = std::isfinite(stretch);
        turns_.before.push_back(turns_.before.back() + (bounded ? stretch : 0.0));
        turns_.unboundedBefore.push_back(turns_.unboundedBefore.back() + (bounded ? 0 : 1));
    }
    // Differences of the running sums are off by at most the rounding of every addition.
    turns_.slack = 4.0 * std::numeric_limits<double>::epsilon() * static_cast<double>(table.turns.size()) *
                   turns_.before.back() + 1e-12;

    // The most a coordinate of EvaluatePosition lies off the exact map of the exact curve point: the curve point
    // rounded to float, the map's own float arithmetic (none but the last addition without a turn or a scale), and
    // that last addition.
    const double unit = std::ldexp(1.0, -24);
    const double norm = std::sqrt(glm::dot(linear[0], linear[0]) + glm::dot(linear[1], linear[1]) +
                                  glm::dot(linear[2], linear[2]));
    const double reach = table.reach;
    const bool plain = rotation == Quat(1, 0, 0, 0) && scale == Vec3(1.0f);
    const double largestScale = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const double mapping = plain ? 0.0 : 80.0 * (1.0 + glm::dot(rotation, rotation)) * largestScale * reach;
    const double offset = std::max({std::abs(position.x), std::abs(position.y), std::abs(position.z)});
    const double coordinate = unit * (std::sqrt(3.0) * norm * reach + mapping + offset + 1.01 * norm * reach);
    // The chord seen from above: both ends off in x and z, then the float subtraction of a chord no longer than a
    // unit of curve mapped.
    const double chordError = 2.0 * std::sqrt(2.0) * coordinate + 2.0 * unit * 1.01 * norm;
    // The shortest that chord can be: a unit of curve spans at least 1 / greatestLocalSpeed of a segment's
    // parameter, and seen from above the curve moves at leastSpeed at least, turning by an eighth of a turn at most.
    const double shortest = table.greatestLocalSpeed > 0
                                ? 0.999 * std::cos(glm::pi<double>() / 8) * table.leastSpeed / table.greatestLocalSpeed
                                : 0.0;
    // A vector moved by e turns by asin(|e| / length) at most, below 1.6 |e| / length while that is below a half;
    // atan2 in float adds a rounding of its own.
    turns_.headingError = shortest > 0 && chordError < 0.5 * shortest
                              ? 1.6 * chordError / shortest + std::ldexp(1.0, -21)
                              : std::numeric_limits<double>::infinity();
    turns_.transformChanges = t.changeCount();
    turns_.built = true;
}

}  // namespace engine
