#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/data/Json.h"
#include "engine/spline/Spline.h"

using engine::Spline;
using engine::SplinePoint;

namespace {

constexpr double kPi = 3.14159265358979323846;

Spline Circle(double radius, int points) {
    std::vector<SplinePoint> pts;
    for (int i = 0; i < points; ++i) {
        // Clockwise seen from above, so the curve turns right like a race track.
        const double a = 2 * kPi * i / points;
        pts.push_back({{radius * std::sin(a), 0, radius * std::cos(a)}, {0, 1, 0}});
    }
    return Spline(pts, true);
}

// A hairpin: out along +Z, round a bend, back along the other side close by.
Spline Hairpin() {
    return Spline({{{0, 0, 0}}, {{0, 0, 20}}, {{2, 0, 24}}, {{4, 0, 20}}, {{4, 0, 0}}}, false);
}

// A long road folded to and fro: legs 40 long, 6 apart, joined by tight bends, so that many stretches of
// it lie close beside each other.
Spline Serpentine(int legs, bool closed) {
    std::vector<SplinePoint> pts;
    for (int leg = 0; leg < legs; ++leg) {
        const double x = 6.0 * leg;
        const bool up = leg % 2 == 0;
        for (int k = 0; k <= 8; ++k) pts.push_back({{x, 0.1 * leg, up ? 5.0 * k : 40.0 - 5.0 * k}});
        pts.push_back({{x + 3, 0.1 * leg, up ? 43.0 : -3.0}});
    }
    // The way back keeps well clear of the bends.
    if (closed) pts.insert(pts.end(), {{{6.0 * legs, 0, -20}}, {{-10, 0, -20}}});
    return Spline(pts, closed);
}

}  // namespace

TEST(Spline, StraightLineIsEvenlyParameterisedAndFacesAlongIt) {
    const Spline line({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}}, false);
    EXPECT_NEAR(line.length(), 20.0, 1e-9);
    const auto s = line.Evaluate(0.25);
    EXPECT_NEAR(s.position.z, 5.0, 1e-9);
    EXPECT_NEAR(s.position.x, 0.0, 1e-12);
    const glm::dvec3 forward = s.rotation * glm::dvec3(0, 0, 1);
    const glm::dvec3 up = s.rotation * glm::dvec3(0, 1, 0);
    EXPECT_NEAR(forward.z, 1.0, 1e-12);
    EXPECT_NEAR(up.y, 1.0, 1e-12);
    EXPECT_NEAR(line.Project({3, 1, 7}), 0.35, 1e-12);
}

TEST(Spline, FractionIsAShareOfTheArcLength) {
    const Spline circle = Circle(10, 8);
    // A circle through eight points is close to the true circumference.
    EXPECT_NEAR(circle.length(), 2 * kPi * 10, 0.02 * 2 * kPi * 10);
    // Equal fractions cover equal lengths: the chords of 1000 equal steps add up to the length.
    double sum = 0;
    glm::dvec3 prev = circle.EvaluatePosition(0);
    for (int i = 1; i <= 1000; ++i) {
        const glm::dvec3 p = circle.EvaluatePosition(i / 1000.0);
        const double step = glm::length(p - prev);
        EXPECT_NEAR(step, circle.length() / 1000, 1e-6) << "step " << i;
        sum += step;
        prev = p;
    }
    // Chords fall short of their arcs by a little.
    EXPECT_NEAR(sum, circle.length(), 1e-3);
    EXPECT_LT(sum, circle.length());
    // A closed curve comes back to its start.
    EXPECT_NEAR(glm::length(circle.EvaluatePosition(1.0) - circle.EvaluatePosition(0.0)), 0.0, 1e-9);
}

TEST(Spline, FractionIsAShareOfTheArcLengthOverVeryUnevenSegmentsAskedInAnyOrder) {
    // Segments from a twentieth of a unit to sixty units long: the even steps of the fraction stay even steps
    // along the curve, and the answer for a fraction does not depend on what was asked before it.
    const Spline road({{{0, 0, 0}}, {{0, 0, 0.05}}, {{0, 0, 0.1}}, {{0, 0, 60}}, {{0.02, 0, 60.03}}, {{30, 0, 90}},
                       {{30, 0, 90.05}}, {{90, 0, 90}}},
                      false);
    constexpr int kSteps = 4000;
    std::vector<glm::dvec3> forward(kSteps + 1);
    for (int i = 0; i <= kSteps; ++i) forward[i] = road.EvaluatePosition(double(i) / kSteps);
    // A chord is never longer than its arc (within the table's quadrature), and falls well short of it only in
    // the sharpest bends.
    const double step = road.length() / kSteps;
    double sum = 0;
    for (int i = 1; i <= kSteps; ++i) {
        const double chord = glm::length(forward[i] - forward[i - 1]);
        EXPECT_LE(chord, step * 1.001) << "step " << i;
        EXPECT_GT(chord, step * 0.5) << "step " << i;
        sum += chord;
    }
    EXPECT_NEAR(sum, road.length(), 1e-3 * road.length());
    for (int i = kSteps; i >= 0; i -= 7) {
        const glm::dvec3 back = road.EvaluatePosition(double(i) / kSteps);
        EXPECT_EQ(back, forward[i]) << "fraction " << i << "/" << kSteps << " asked again, going back";
        EXPECT_EQ(road.Evaluate(double(i) / kSteps).position, forward[i]);
    }
    // Beyond the ends, the ends.
    EXPECT_EQ(road.EvaluatePosition(-0.5), forward[0]);
    EXPECT_EQ(road.EvaluatePosition(1.5), forward[kSteps]);
}

TEST(Spline, ProjectingAnEvaluatedPointGivesBackItsFraction) {
    const Spline circle = Circle(25, 7);
    const Spline hairpin = Hairpin();
    for (const Spline* spline : {&circle, &hairpin}) {
        for (double f : {0.0, 0.013, 0.1, 0.25, 0.333, 0.5, 0.61, 0.75, 0.9, 0.987}) {
            const glm::dvec3 p = spline->Evaluate(f).position;
            EXPECT_NEAR(spline->Project(p), f, 1e-9) << "fraction " << f;
        }
    }
}

TEST(Spline, ProjectionFindsTheNearestPointOfTheWholeCurve) {
    const Spline hairpin = Hairpin();
    // Beside the return leg, nearer to it than to the outward leg.
    glm::dvec3 nearest;
    const double f = hairpin.Project({3.2, 0, 10}, &nearest);
    EXPECT_GT(f, 0.5);
    EXPECT_GT(nearest.x, 3.5);
    // The nearest point really is the closest sample of the curve.
    double best = 1e9;
    for (int i = 0; i <= 20000; ++i)
        best = std::min(best, glm::length(hairpin.EvaluatePosition(i / 20000.0) - glm::dvec3(3.2, 0, 10)));
    EXPECT_NEAR(glm::length(nearest - glm::dvec3(3.2, 0, 10)), best, 1e-6);
    EXPECT_LE(glm::length(nearest - glm::dvec3(3.2, 0, 10)), best + 1e-9);
}

TEST(Spline, ProjectionFindsTheRightStretchOfALongFoldedCurve) {
    // Points a little off the straight legs are nearest to where they were taken from; a stretch that the
    // search wrongly left out shows as a fraction from a neighbouring leg.
    for (const bool closed : {false, true}) {
        const Spline road = Serpentine(40, closed);
        ASSERT_GT(road.segmentCount(), 300);
        for (int i = 0; i <= 2000; ++i) {
            const double f = i / 2000.0 * (closed ? 0.999 : 1.0);
            const auto s = road.Evaluate(f);
            if (std::abs(s.tangent.z) < 0.999) continue;  // in a bend, the nearest point lies elsewhere
            const glm::dvec3 side = glm::normalize(glm::cross(s.up, s.tangent));
            const glm::dvec3 off = s.position + side * (i % 2 ? 1.2 : -1.2) + s.up * 0.5;
            glm::dvec3 nearest;
            const double g = road.Project(off, &nearest);
            ASSERT_NEAR(g, f, 2e-4) << (closed ? "closed" : "open") << ", fraction " << f;
            EXPECT_LE(glm::length(nearest - off), std::sqrt(1.2 * 1.2 + 0.25) + 1e-9);
        }
    }
}

TEST(Spline, ProjectionDoesNotWrapAroundTheEnds) {
    const Spline line({{{0, 0, 0}}, {{0, 0, 10}}}, false);
    EXPECT_EQ(line.Project({0, 0, -5}), 0.0);
    EXPECT_EQ(line.Project({0, 0, 15}), 1.0);
    // On a closed curve, just before the seam reads close to 1 and just after close to 0.
    const Spline circle = Circle(10, 8);
    EXPECT_GT(circle.Project(circle.EvaluatePosition(0.999)), 0.99);
    EXPECT_LT(circle.Project(circle.EvaluatePosition(0.001)), 0.01);
}

TEST(Spline, UpFollowsTheControlPointsAndStaysPerpendicular) {
    const glm::dvec3 banked = glm::normalize(glm::dvec3(1, 1, 0));
    const Spline road({{{0, 0, 0}, {0, 1, 0}}, {{0, 0, 10}, banked}, {{0, 5, 20}, banked}}, false);
    for (double f : {0.0, 0.3, 0.5, 0.8, 1.0}) {
        const auto s = road.Evaluate(f);
        EXPECT_NEAR(glm::dot(s.up, s.tangent), 0.0, 1e-12);
        EXPECT_NEAR(glm::length(s.rotation * glm::dvec3(0, 1, 0) - s.up), 0.0, 1e-9);
        EXPECT_NEAR(glm::length(s.rotation * glm::dvec3(0, 0, 1) - s.tangent), 0.0, 1e-9);
    }
    EXPECT_NEAR(road.Evaluate(1.0).up.x, std::sqrt(0.5), 0.05);
}

TEST(Spline, DegenerateSplinesAnswerWithoutFailing) {
    const Spline empty;
    EXPECT_EQ(empty.length(), 0.0);
    EXPECT_EQ(empty.Project({1, 2, 3}), 0.0);
    const Spline single({{{1, 2, 3}}}, false);
    EXPECT_EQ(single.Evaluate(0.5).position, glm::dvec3(1, 2, 3));
    // Repeated control points do not break the curve.
    const Spline repeated({{{0, 0, 0}}, {{0, 0, 0}}, {{0, 0, 10}}}, false);
    EXPECT_NEAR(repeated.length(), 10.0, 1e-9);
    EXPECT_TRUE(std::isfinite(repeated.Evaluate(0.5).position.z));
}

TEST(Spline, ReadsAndWritesItsSceneDataForm) {
    const auto json = engine::Json::parse(R"({"closed": true, "points": [[0, 0, 0], [10, 0, 0],
        {"position": [10, 0, 10], "up": [0, 1, 0]}, [0, 0, 10]]})");
    const Spline track = json.get<Spline>();
    EXPECT_TRUE(track.closed());
    ASSERT_EQ(track.points().size(), 4u);
    EXPECT_EQ(track.points()[2].position, glm::dvec3(10, 0, 10));
    EXPECT_GT(track.length(), 39.0);
    const Spline back = engine::Json(track).get<Spline>();
    EXPECT_EQ(back.length(), track.length());
    EXPECT_THROW(engine::Json::parse(R"({"points": [[1, 2]]})").get<Spline>(), std::exception);
}
