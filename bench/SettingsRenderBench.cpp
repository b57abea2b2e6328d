// What each graphics setting costs: the driving scene "Main" rendered at 1280x720 in an offscreen
// window with the player's settings stored as the settings screen stores them (quality level and
// resolution choice; everything else at its first-run value), the car driving off from the spawn.
// The scene applies them at start as it does for a player. Each benchmark is one run of 240
// measured frames after a warm-up, a frame timed from the start of the engine frame to glFinish.
// Reported: median and 95th-percentile frame time, frames per second, the render scale drawn at.
//   bench_SettingsRenderBench --benchmark_filter='Settings/quality:0'
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
#include "game/core/FirstRun.h"
#include "vorin/core/Log.h"
#include "vorin/core/SceneManager.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderStats.h"

namespace {

using namespace vorin;
using namespace dravenna::bench;

constexpr int kWarmupFrames = 90;
constexpr int kMeasuredFrames = 240;
constexpr float kDt = 1.0f / 60.0f;

dravenna::GameHost* SharedHost(std::string& why) { return dravenna::bench::SharedRenderHost("dravenna-settings-bench", why); }

void BM_Settings(benchmark::State& state) {
    std::string why;
    dravenna::GameHost* host = SharedHost(why);
    if (!host) {
        state.SkipWithError(("no window: " + why).c_str());
        return;
    }
    QualitySettings::levelFromCommandLine = false;
    RenderOptions::Get().autoRenderScale = false;
    dravenna::WriteFirstRunValues(1280, 720);
    PlayerPrefs::SetInt(dravenna::keys::LockVehicle(0), 1);
    PlayerPrefs::SetInt(dravenna::keys::Graphics, static_cast<int>(state.range(0)));
    PlayerPrefs::SetInt(dravenna::keys::Resolutions, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        SceneManager::LoadSceneImmediate("Main");
        for (int i = 0; i < kWarmupFrames; ++i) host->Step(kDt);
        glFinish();
        Input::SimulateKey(KeyCode::T, true);  // start the engine
        host->Step(kDt);
        Input::SimulateKey(KeyCode::T, false);
        Input::SimulateKey(KeyCode::UpArrow, true);
        std::vector<double> ms, scales;
        ms.reserve(kMeasuredFrames);
        for (int i = 0; i < kMeasuredFrames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            host->Step(kDt);
            glFinish();
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
            scales.push_back(RenderStats::LastFrame().renderScale);
        }
        Input::SimulateKey(KeyCode::UpArrow, false);
        const double median = Percentile(ms, 0.5);
        state.counters["median_ms"] = median;
        state.counters["p95_ms"] = Percentile(ms, 0.95);
        state.counters["fps_median"] = 1000.0 / median;
        state.counters["qualityLevel"] = QualitySettings::GetQualityLevel();
        state.counters["renderScale"] = Percentile(scales, 0.5);
    }
}

// The quality levels at the first-run resolution choice (2), then every resolution choice at the
// first-run quality level (2).
BENCHMARK(BM_Settings)
    ->ArgNames({"quality", "resolution"})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({2, 3})
    ->Args({2, 4})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
