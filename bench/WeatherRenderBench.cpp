// The weather's cost: "Main" rendered at 1280x720 in an offscreen window at the default quality,
// the player's car standing at the spawn, in each weather (argument: 0 sunny, 1 rain, 2 snow,
// 3 frost, 4 storm). One run of 300 measured frames after a warm-up that lets the rain and snow
// fill their volume; a frame is timed from the start of the engine frame to glFinish. Reported:
// median and 95th-percentile frame time, processor time of all threads per frame, draw calls,
// triangles and the particles alive.
//   bench_WeatherRenderBench --benchmark_filter='Weather/weather:1'
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderHost.h"
#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "game/core/DatabaseKeys.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/Application.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/RenderStats.h"

namespace {

using namespace vorin;
using namespace dravenna::bench;

constexpr int kWarmupFrames = 420;  // the snow takes about 5.5 s to fall its whole height
constexpr int kMeasuredFrames = 300;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kDefaultQuality = 2;


dravenna::GameHost* SharedHost(std::string& why) { return dravenna::bench::SharedRenderHost("dravenna-weather-bench", why); }

int ParticlesAlive() {
    int n = 0;
    for (const char* name : {"Weather/Rain", "Weather/Snow"})
        if (GameObject* go = GameObject::Find(name))
            if (go->activeInHierarchy())
                if (auto* p = go->GetComponent<ParticleSystem>()) n += p->particleCount();
    return n;
}

void BM_Weather(benchmark::State& state) {
    std::string why;
    dravenna::GameHost* host = SharedHost(why);
    if (!host) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    QualitySettings::SetQualityLevel(kDefaultQuality);
    for (auto _ : state) {
        PlayerPrefs::SetInt(dravenna::keys::Weather, static_cast<int>(state.range(0)));
        SceneManager::LoadSceneImmediate("Main");
        for (int i = 0; i < kWarmupFrames; ++i) host->Step(kDt);
        glFinish();
        std::vector<double> ms, draws, tris;
        const double cpuStart = ProcessCpuMilliseconds();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            host->Step(kDt);
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            draws.push_back(RenderStats::LastFrame().drawCalls);
            tris.push_back(RenderStats::LastFrame().triangles);
        }
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p95_ms"] = Percentile(ms, 0.95);
        state.counters["cpu_ms_per_frame"] = (ProcessCpuMilliseconds() - cpuStart) / kMeasuredFrames;
        state.counters["drawCalls"] = Percentile(draws, 0.5);
        state.counters["triangles"] = Percentile(tris, 0.5);
        state.counters["particles"] = ParticlesAlive();
    }
}

BENCHMARK(BM_Weather)
    ->ArgName("weather")
    ->DenseRange(0, 4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
