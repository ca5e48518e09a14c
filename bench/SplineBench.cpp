#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/Spline.h"

namespace {

// 1,000 projections onto a closed track of 40 control points, as the checkpoints and kill zones do.
void BM_Spline1000Projections(benchmark::State& state) {
    std::vector<engine::SplinePoint> pts;
    for (int i = 0; i < 40; ++i) {
        const double a = 2 * 3.14159265358979 * i / 40;
        const double r = 200 + 30 * std::sin(3 * a);
        pts.push_back({{r * std::sin(a), 5 * std::sin(2 * a), r * std::cos(a)}, {0, 1, 0}});
    }
    const engine::Spline track(pts, true);
    std::vector<glm::dvec3> queries;
    for (int i = 0; i < 1000; ++i) queries.push_back(track.EvaluatePosition(i / 1000.0) + glm::dvec3(3, 1, -2));
    for (auto _ : state) {
        double sum = 0;
        for (const glm::dvec3& q : queries) sum += track.Project(q);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Spline1000Projections);

}  // namespace
