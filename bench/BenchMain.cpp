/*
 * Registers the engine's frame systems before any benchmark runs; an unrecognized argument ends
 * the program with 1.
 */
#include <benchmark/benchmark.h>

#include "engine/frame/FrameSystems.h"

int main(int argc, char** argv) {
    engine::FrameSystems::Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
