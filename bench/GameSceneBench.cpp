// Whole headless frames of the game's own scenes, as `dravenna --headless --fixed-dt 0.016667`
// runs them: the scene, its UI, the player's car and every engine service, no window and no sound.
// real_time_factor is game seconds per wall-clock second (run it on one core: taskset -c 0).
//
//   Main:   the player's car started with T, then W and A held, so it circles through the town.
//   Garage: the showroom idling on its turntable.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct HeadlessGame {
    GameHost host;
    std::filesystem::path dir;

    explicit HeadlessGame(const char* scene) {
        dir = std::filesystem::temp_directory_path() / ("dravenna-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DataDir::Override(dir);
        PlayerPrefs::Open(dir / "player.db");
        RegisterAllContent();
        Options options;
        options.headless = true;
        options.fixedDt = kDt;
        std::string error;
        host.Start(options, error);
        SceneManager::LoadSceneImmediate(scene);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.Step(kDt);
    }
    ~HeadlessGame() {
        host.Stop();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void Report(benchmark::State& state) {
    state.counters["real_time_factor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
}

void BM_MainHeadless(benchmark::State& state) {
    HeadlessGame game("Main");
    game.Frames(150);  // the dark page lifts, the HUD settles
    Input::SimulateKey(KeyCode::T, true);
    game.Frames(1);
    Input::SimulateKey(KeyCode::T, false);
    game.Frames(90);
    Input::SimulateKey(KeyCode::W, true);
    Input::SimulateKey(KeyCode::A, true);
    game.Frames(240);  // up to speed and into the circle
    for (auto _ : state) game.Frames(1);
    Report(state);
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::A, false);
}

void BM_GarageHeadless(benchmark::State& state) {
    HeadlessGame game("Garage");
    game.Frames(120);
    for (auto _ : state) game.Frames(1);
    Report(state);
}

}  // namespace

BENCHMARK(BM_MainHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_GarageHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_MAIN();
