#pragma once
// The benchmarks' main: the scenes they build live in a running engine, as the game's do.
#include <benchmark/benchmark.h>

#include "vorin/engine/Engine.h"

#define DRAVENNA_BENCHMARK_MAIN()                                           \
    int main(int argc, char** argv) {                                       \
        vorin::Engine engine;                                               \
        ::benchmark::Initialize(&argc, argv);                               \
        if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        ::benchmark::RunSpecifiedBenchmarks();                              \
        ::benchmark::Shutdown();                                            \
        return 0;                                                           \
    }
