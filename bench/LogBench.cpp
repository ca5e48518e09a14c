/*
 * Times Log::Info during a live LogCapture, cleared past 4096 entries so it cannot grow endlessly.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"

static void BM_LogCaptured(benchmark::State& state) {
    engine::LogCapture capture;
    for (auto _ : state) {
        engine::Log::Info("line");
        if (capture.Entries().size() > 4096) capture.Clear();
    }
}
BENCHMARK(BM_LogCaptured);
