// Start-up cost of the sound kit: every stock sound is synthesised when the game starts, so the
// whole kit must stay well under a second.
#include <benchmark/benchmark.h>

#include "vorin/audio/SynthBeds.h"
#include "vorin/audio/SynthEngine.h"
#include "vorin/audio/SynthKit.h"
#include "vorin/audio/SynthMusic.h"

namespace {

void BM_WholeKit(benchmark::State& state) {
    for (auto _ : state) {
        vorin::synth::SynthKit kit = vorin::synth::SynthKit::Build();
        benchmark::DoNotOptimize(kit.engines.data());
    }
}
BENCHMARK(BM_WholeKit)->Unit(benchmark::kMillisecond);

void BM_EngineLoop(benchmark::State& state) {
    const auto settings = vorin::synth::V8Character().high;
    for (auto _ : state) benchmark::DoNotOptimize(vorin::synth::EngineToneSamples(settings).data());
}
BENCHMARK(BM_EngineLoop)->Unit(benchmark::kMillisecond);

void BM_MenuMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vorin::synth::MenuMusicSamples().data());
}
BENCHMARK(BM_MenuMusic)->Unit(benchmark::kMillisecond);

void BM_Wind(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(vorin::synth::WindSamples().data());
}
BENCHMARK(BM_Wind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
