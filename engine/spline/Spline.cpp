#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Knot spacing of the centripetal form: the square root of the chord length, never zero so that repeated
// points do not divide by zero.
double KnotInterval(const glm::dvec3& a, const glm::dvec3& b) {
    return std::max(std::sqrt(glm::length(b - a)), 1e-9);
}

glm::dvec3 PerpendicularUp(const glm::dvec3& forward, const glm::dvec3& up) {
    glm::dvec3 u = up - forward * glm::dot(up, forward);
    double len = glm::length(u);
    if (len < 1e-12) {
        // Up runs along the curve: any perpendicular will do.
        const glm::dvec3 helper = std::abs(forward.y) < 0.9 ? glm::dvec3(0, 1, 0) : glm::dvec3(1, 0, 0);
        u = helper - forward * glm::dot(helper, forward);
        len = glm::length(u);
    }
    return u / len;
}

}  // namespace

void Spline::SetPoints(std::vector<SplinePoint> points, bool closed) {
    points_ = std::move(points);
    closed_ = closed;
    Build();
}

void Spline::Build() {
    segments_.clear();
    sampleLength_.clear();
    samplePosition_.clear();
    bucketEntry_.clear();
    bucketsPerLength_ = 0.0;
    length_ = 0.0;
    const int n = static_cast<int>(points_.size());
    if (n == 0) return;
    if (n == 1) {
        sampleLength_.push_back(0.0);
        samplePosition_.push_back(points_[0].position);
        return;
    }
    const int count = closed_ ? n : n - 1;
    // Open ends extend the first and last chords so the end tangents follow them.
    auto point = [&](int i) -> glm::dvec3 {
        if (closed_) return points_[((i % n) + n) % n].position;
        if (i < 0) return 2.0 * points_[0].position - points_[1].position;
        if (i >= n) return 2.0 * points_[n - 1].position - points_[n - 2].position;
        return points_[i].position;
    };
    segments_.reserve(count);
    for (int i = 0; i < count; ++i) {
        const glm::dvec3 p0 = point(i - 1), p1 = point(i), p2 = point(i + 1), p3 = point(i + 2);
        const double d0 = KnotInterval(p0, p1), d1 = KnotInterval(p1, p2), d2 = KnotInterval(p2, p3);
        // Tangents of the centripetal curve at p1 and p2, scaled to this segment's knot interval.
        glm::dvec3 m1 = (p1 - p0) / d0 - (p2 - p0) / (d0 + d1) + (p2 - p1) / d1;
        glm::dvec3 m2 = (p2 - p1) / d1 - (p3 - p1) / (d1 + d2) + (p3 - p2) / d2;
        m1 *= d1;
        m2 *= d1;
        Segment s;
        s.d = p1;
        s.c = m1;
        s.b = 3.0 * (p2 - p1) - 2.0 * m1 - m2;
        s.a = 2.0 * (p1 - p2) + m1 + m2;
        s.up0 = points_[i].up;
        s.up1 = points_[(i + 1) % n].up;
        segments_.push_back(s);
    }
    const int samples = count * kSamplesPerSegment + 1;
    sampleLength_.reserve(samples);
    samplePosition_.reserve(samples);
    double s = 0.0;
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < kSamplesPerSegment; ++k) {
            const double t0 = static_cast<double>(k) / kSamplesPerSegment;
            sampleLength_.push_back(s);
            samplePosition_.push_back(segments_[i].At(t0));
            s += ArcLength(segments_[i], t0, static_cast<double>(k + 1) / kSamplesPerSegment);
        }
    }
    sampleLength_.push_back(s);
    samplePosition_.push_back(segments_.back().At(1.0));
    length_ = s;
    if (length_ > 0) {
        // About four table intervals to a bucket.
        const int buckets = count * kSamplesPerSegment / 4 + 1;
        bucketsPerLength_ = buckets / length_;
        bucketEntry_.reserve(buckets);
        for (int k = 0, j = 0; k < buckets; ++k) {
            while (j < samples - 2 && sampleLength_[j + 1] <= k / bucketsPerLength_) ++j;
            bucketEntry_.push_back(j);
        }
    }
    segmentBounds_.clear();
    blockBounds_.clear();
    for (int i = 0; i < count; ++i)
        segmentBounds_.push_back(Enclose(&samplePosition_[i * kSamplesPerSegment], kSamplesPerSegment + 1));
    for (int first = 0; first < count; first += kSegmentsPerBlock) {
        const int segments = std::min(kSegmentsPerBlock, count - first);
        Bound block = Enclose(&samplePosition_[first * kSamplesPerSegment], segments * kSamplesPerSegment + 1);
        // A hair larger than it need be, so rounding never skips a block that holds the nearest sample.
        block.radius = block.radius * (1.0 + 1e-9) + 1e-9;
        blockBounds_.push_back(block);
    }
}

Spline::Bound Spline::Enclose(const glm::dvec3* samples, int count) {
    Bound bound;
    for (int k = 0; k < count; ++k) bound.center += samples[k];
    bound.center /= double(count);
    for (int k = 0; k < count; ++k) bound.radius = std::max(bound.radius, glm::length(samples[k] - bound.center));
    return bound;
}

void Spline::TurnsSeenFromAbove(const glm::dmat3& linear, TurnTable& table) const {
    constexpr int kStretches = kSamplesPerSegment / kIntervalsPerStretch;
    constexpr double kWidth = 1.0 / kStretches;
    // Each bound is widened by far more than the rounding of its own arithmetic can take off it.
    constexpr double kLoose = 1e-9;
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    table.turns.clear();
    table.greatestLocalSpeed = 0.0;
    table.reach = 0.0;
    table.leastSpeed = kInfinity;
    const auto flat = [&](const glm::dvec3& v) {
        const glm::dvec3 w = linear * v;
        return glm::dvec2(w.x, w.z);
    };
    const auto cross = [](const glm::dvec2& u, const glm::dvec2& v) { return u.x * v.y - u.y * v.x; };
    for (const Segment& seg : segments_) {
        // Seen from above the derivative is T(t) = 3A t^2 + 2B t + C and its own derivative S(t) = 6A t + 2B; the
        // direction turns at |T x S| / |T|^2 per unit of t, and T x S = -6 (A x B) t^2 + 6 (C x A) t + 2 (C x B)
        // (the cubic terms cancel).
        const glm::dvec2 a = flat(seg.a), b = flat(seg.b), c = flat(seg.c);
        const double n2 = -6.0 * cross(a, b), n1 = 6.0 * cross(c, a), n0 = 2.0 * cross(c, b);
        const double cancelled = kLoose * (6.0 * glm::length(a) * glm::length(b) + 6.0 * glm::length(c) * glm::length(a) +
                                           2.0 * glm::length(c) * glm::length(b));
        const auto turning = [&](double t) { return std::abs((n2 * t + n1) * t + n0); };
        for (int k = 0; k < kStretches; ++k) {
            const double t0 = k * kWidth, t1 = t0 + kWidth, tm = t0 + 0.5 * kWidth;
            // |T x S| is greatest at an end or at the parabola's vertex.
            double most = std::max(turning(t0), turning(t1));
            if (n2 != 0) {
                const double vertex = -n1 / (2.0 * n2);
                if (vertex > t0 && vertex < t1) most = std::max(most, turning(vertex));
            }
            most = most * (1 + kLoose) + cancelled;
            // A speed over the stretch lies within its middle value plus or minus half the stretch times the
            // greatest second derivative, which is at an end (the second derivative is linear).
            const glm::dvec2 middle = (3.0 * a * tm + 2.0 * b) * tm + c;
            const double change = std::max(glm::length(6.0 * a * t0 + 2.0 * b), glm::length(6.0 * a * t1 + 2.0 * b));
            const double least = glm::length(middle) * (1 - kLoose) - 0.5 * kWidth * change * (1 + kLoose);
            const double localChange = std::max(glm::length(seg.Second(t0)), glm::length(seg.Second(t1)));
            const double greatest = (glm::length(seg.Derivative(tm)) + 0.5 * kWidth * localChange) * (1 + kLoose);
            table.greatestLocalSpeed = std::max(table.greatestLocalSpeed, greatest);
            table.reach = std::max(table.reach, (glm::length(seg.At(tm)) + 0.5 * kWidth * greatest) * (1 + kLoose));
            if (least > 0) {
                table.turns.push_back(kWidth * most / (least * least) * (1 + kLoose) + kLoose);
                table.leastSpeed = std::min(table.leastSpeed, least);
            } else {
                table.turns.push_back(kInfinity);
            }
        }
    }
    if (table.leastSpeed == kInfinity) table.leastSpeed = 0.0;
}

double Spline::ArcLength(const Segment& segment, double t0, double t1) const {
    static constexpr double kNodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                         0.9061798459386640};
    static constexpr double kWeights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                           0.2369268850561891, 0.2369268850561891};
    const double half = 0.5 * (t1 - t0), mid = 0.5 * (t0 + t1);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i) sum += kWeights[i] * glm::length(segment.Derivative(mid + half * kNodes[i]));
    return sum * half;
}

int Spline::IntervalAt(double s) const {
    const int last = static_cast<int>(sampleLength_.size()) - 2;
    if (bucketEntry_.empty() || std::isnan(s)) {
        const auto it = std::upper_bound(sampleLength_.begin(), sampleLength_.end(), s);
        return std::clamp(static_cast<int>(it - sampleLength_.begin()) - 1, 0, last);
    }
    // The entry the search of the whole table would find (the last whose start is not past s), walked to
    // from the bucket's: the table's lengths never decrease.
    const double bucket = std::clamp(s * bucketsPerLength_, 0.0, static_cast<double>(bucketEntry_.size() - 1));
    int j = bucketEntry_[static_cast<size_t>(bucket)];
    while (j > 0 && sampleLength_[j] > s) --j;
    while (j < last && sampleLength_[j + 1] <= s) ++j;
    return j;
}

void Spline::Locate(double s, int& segment, double& t) const {
    const int j = IntervalAt(s);
    segment = j / kSamplesPerSegment;
    const double t0 = static_cast<double>(j % kSamplesPerSegment) / kSamplesPerSegment;
    const double t1 = t0 + 1.0 / kSamplesPerSegment;
    const double target = s - sampleLength_[j];
    const double span = sampleLength_[j + 1] - sampleLength_[j];
    const Segment& seg = segments_[segment];
    t = span > 0 ? t0 + (t1 - t0) * std::clamp(target / span, 0.0, 1.0) : t0;
    // Newton on the arc length: its derivative is the speed, which barely changes over one interval.
    for (int iter = 0; iter < 8; ++iter) {
        const double speed = glm::length(seg.Derivative(t));
        if (speed < 1e-15) break;
        const double error = ArcLength(seg, t0, t) - target;
        const double next = std::clamp(t - error / speed, t0, t1);
        if (std::abs(next - t) < 1e-15) break;
        t = next;
    }
}

SplineSample Spline::Evaluate(double fraction) const {
    SplineSample out;
    if (segments_.empty()) {
        if (!points_.empty()) {
            out.position = points_[0].position;
            out.up = PerpendicularUp(out.tangent, points_[0].up);
        }
        out.rotation = glm::quat_cast(glm::dmat3(glm::cross(out.up, out.tangent), out.up, out.tangent));
        return out;
    }
    int segment = 0;
    double t = 0;
    Locate(std::clamp(fraction, 0.0, 1.0) * length_, segment, t);
    const Segment& seg = segments_[segment];
    out.position = seg.At(t);
    glm::dvec3 d = seg.Derivative(t);
    if (glm::length(d) < 1e-12) d = seg.At(std::min(t + 1e-6, 1.0)) - seg.At(std::max(t - 1e-6, 0.0));
    if (glm::length(d) > 0) out.tangent = glm::normalize(d);
    out.up = PerpendicularUp(out.tangent, glm::mix(seg.up0, seg.up1, t));
    const glm::dvec3 right = glm::cross(out.up, out.tangent);
    out.rotation = glm::normalize(glm::quat_cast(glm::dmat3(right, out.up, out.tangent)));
    return out;
}

glm::dvec3 Spline::EvaluatePosition(double fraction) const {
    if (segments_.empty()) return points_.empty() ? glm::dvec3(0.0) : points_[0].position;
    int segment = 0;
    double t = 0;
    Locate(std::clamp(fraction, 0.0, 1.0) * length_, segment, t);
    return segments_[segment].At(t);
}

double Spline::NearestInInterval(const Segment& seg, double t0, double t1, const glm::dvec3& x,
                                 double& t) const {
    auto dist2 = [&](double u) {
        const glm::dvec3 d = seg.At(u) - x;
        return glm::dot(d, d);
    };
    double best = dist2(t0);
    t = t0;
    const double end = dist2(t1);
    if (end < best) {
        best = end;
        t = t1;
    }
    // Newton on the derivative of the squared distance, from the middle of the interval.
    double u = 0.5 * (t0 + t1);
    for (int iter = 0; iter < 12; ++iter) {
        const glm::dvec3 p = seg.At(u) - x, d1 = seg.Derivative(u), d2 = seg.Second(u);
        const double g = glm::dot(p, d1);
        const double h = glm::dot(d1, d1) + glm::dot(p, d2);
        if (h <= 0) break;
        const double next = std::clamp(u - g / h, t0, t1);
        if (std::abs(next - u) < 1e-15) {
            u = next;
            break;
        }
        u = next;
    }
    const double inner = dist2(u);
    if (inner < best) {
        best = inner;
        t = u;
    }
    return best;
}

double Spline::Project(const glm::dvec3& position, glm::dvec3* nearest) const {
    if (segments_.empty()) {
        if (nearest) *nearest = points_.empty() ? glm::dvec3(0.0) : points_[0].position;
        return 0.0;
    }
    // Nearest sample first, then the two table intervals beside it.
    int best = 0;
    double bestDist = std::numeric_limits<double>::max();
    const int count = static_cast<int>(samplePosition_.size());
    const int segments = static_cast<int>(segments_.size());
    auto scan = [&](int i) {
        // Each segment's samples with its end; a closed curve's last sample is its first again.
        const int first = i * kSamplesPerSegment;
        const int last = (i == segments - 1 && closed_) ? first + kSamplesPerSegment - 1 : first + kSamplesPerSegment;
        for (int k = first; k <= last; ++k) {
            const glm::dvec3 d = samplePosition_[k] - position;
            const double dd = glm::dot(d, d);
            if (dd < bestDist || (dd == bestDist && k < best)) {
                bestDist = dd;
                best = k;
            }
        }
    };
    // A ball that cannot hold a sample nearer than the best so far is skipped, with all it holds.
    auto outOfReach = [&](double reach) { return reach > 0 && reach * reach > bestDist; };
    // The reaches of the first blocks and of the seed block's segments are kept from the first look at them.
    constexpr int kKeptBlocks = 64;
    double blockReach[kKeptBlocks];
    double seedReach[kSegmentsPerBlock];
    // The segment whose ball comes closest, in the block whose ball comes closest, first: the best distance
    // it gives skips almost everything else.
    auto closest = [&](const std::vector<Bound>& bounds, int first, int end, double* kept, int keptCount) {
        int found = first;
        double foundReach = std::numeric_limits<double>::max();
        for (int i = first; i < end; ++i) {
            const double reach = bounds[i].Reach(position);
            if (i - first < keptCount) kept[i - first] = reach;
            if (reach < foundReach) {
                foundReach = reach;
                found = i;
            }
        }
        return found;
    };
    const int blocks = static_cast<int>(blockBounds_.size());
    const int seedBlock = closest(blockBounds_, 0, blocks, blockReach, kKeptBlocks);
    const int seedFirst = seedBlock * kSegmentsPerBlock;
    const int seed = closest(segmentBounds_, seedFirst, std::min(segments, seedFirst + kSegmentsPerBlock), seedReach,
                             kSegmentsPerBlock);
    scan(seed);
    for (int b = 0; b < blocks; ++b) {
        if (outOfReach(b < kKeptBlocks ? blockReach[b] : blockBounds_[b].Reach(position))) continue;
        const int first = b * kSegmentsPerBlock;
        const int end = std::min(segments, first + kSegmentsPerBlock);
        for (int i = first; i < end; ++i)
            if (i != seed && !outOfReach(b == seedBlock ? seedReach[i - first] : segmentBounds_[i].Reach(position)))
                scan(i);
    }
    double found = std::numeric_limits<double>::max();
    double foundLength = 0.0;
    glm::dvec3 foundPoint{0.0};
    // The intervals on either side of the nearest sample; at the seam of a closed curve, the one before it
    // is the last interval.
    const int before = best == 0 && closed_ ? count - 2 : best - 1;
    for (int j : {before, best}) {
        if (j < 0 || j > count - 2) continue;
        const int segment = j / kSamplesPerSegment;
        const double t0 = static_cast<double>(j % kSamplesPerSegment) / kSamplesPerSegment;
        const double t1 = t0 + 1.0 / kSamplesPerSegment;
        double t = t0;
        const double d = NearestInInterval(segments_[segment], t0, t1, position, t);
        if (d < found) {
            found = d;
            foundLength = sampleLength_[j] + ArcLength(segments_[segment], t0, t);
            foundPoint = segments_[segment].At(t);
        }
    }
    if (nearest) *nearest = foundPoint;
    return length_ > 0 ? std::clamp(foundLength / length_, 0.0, 1.0) : 0.0;
}

}  // namespace engine
