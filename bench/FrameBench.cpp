/*
 * Times Runtime::Frame on an empty scene and with 1000 trivial Update hooks, resetting the shared
 * runtime around each.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += 1.f; }
};

void BM_EmptyFrame(benchmark::State& state) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.Reset();
    for (auto _ : state) rt.Frame(1.0 / 60.0);
    rt.Reset();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWith1000Hooks(benchmark::State& state) {
    engine::Runtime& rt = engine::Runtime::Get();
    rt.Reset();
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("spinner").AddComponent<Spinner>();
    // Runs untimed, so whatever a first frame does for new objects stays out of the figure.
    rt.Frame(1.0 / 60.0);
    for (auto _ : state) rt.Frame(1.0 / 60.0);
    rt.Reset();
}
BENCHMARK(BM_FrameWith1000Hooks);

}  // namespace
