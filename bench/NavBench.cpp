#include <benchmark/benchmark.h>

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"

namespace {

// One navigation update of ten agents walking between the corners of a 40 x 40 floor with obstacles.
void BM_NavUpdateTenAgents(benchmark::State& state) {
    engine::NavMeshSource src;
    src.AddTriangle({-20, 0, -20}, {-20, 0, 20}, {20, 0, 20});
    src.AddTriangle({-20, 0, -20}, {20, 0, 20}, {20, 0, -20});
    for (int i = -2; i <= 2; ++i) src.AddBox({i * 7.0f, 1, (i % 2) * 6.0f}, {2, 2, 8});
    engine::NavMesh mesh;
    if (!mesh.Build(src)) {
        state.SkipWithError("navigation mesh failed");
        return;
    }
    engine::NavCrowd crowd;
    crowd.Attach(mesh);
    const glm::vec3 corners[4] = {{-17, 0, -17}, {17, 0, 17}, {-17, 0, 17}, {17, 0, -17}};
    int agents[10];
    for (int i = 0; i < 10; ++i) {
        agents[i] = crowd.AddAgent(corners[i % 4] + glm::vec3(i * 0.3f, 0, 0), engine::NavAgentParams{});
        crowd.SetDestination(agents[i], corners[(i + 1) % 4]);
    }
    int frame = 0;
    for (auto _ : state) {
        crowd.Update(1.0f / 60);
        // Agents that arrived set off for the next corner, as roaming monsters do.
        if (++frame % 30 == 0)
            for (int i = 0; i < 10; ++i)
                if (crowd.remainingDistance(agents[i]) <= 0.5f)
                    crowd.SetDestination(agents[i], corners[(i + frame / 30) % 4]);
    }
}
BENCHMARK(BM_NavUpdateTenAgents);

}  // namespace
