#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/spline/Spline.h"

namespace {

// 1,000 projections onto a closed track, as the checkpoints, kill zones and the autopilot do: of 40
// control points, and of 600 as the maps' tracks have.
void BM_Spline1000Projections(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<engine::SplinePoint> pts;
    for (int i = 0; i < count; ++i) {
        const double a = 2 * 3.14159265358979 * i / count;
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
BENCHMARK(BM_Spline1000Projections)->Arg(40)->Arg(600);

}  // namespace
