// Whole headless frames of the game's own scenes, as `dravenna --headless --fixed-dt 0.016667`
// runs them: the scene, its UI, the player's car and every engine service, no window and no sound.
// real_time_factor is game seconds per wall-clock second (run it on one core: taskset -c 0).
//
//   Main:   the player's car started with T and set down on the drift pad, then A held and W held
//           below 10 m/s, so it circles on the open pad without touching anything.
//   Main/traffic:N: the same drive with N simple traffic cars on the town's loops (and the two
//           lane followers and the police car); the plain Main run has the scene's own number.
//   Garage: the showroom idling on its turntable.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/Options.h"
#include "content/Content.h"
#include "content/map/MapLayout.h"
#include "content/traffic/TownTraffic.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/input/KeyCode.h"
#include "vorin/platform/DataDir.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/ui/UiSystem.h"

using namespace vorin;
using namespace dravenna;

// Heap allocations made while frames are measured (allocs_per_frame).
namespace {
std::atomic<long long> allocations{0};
std::atomic<bool> countAllocations{false};
}  // namespace

// Out of line, so the compiler never pairs a visible malloc with a delete elsewhere.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (countAllocations.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

unsigned long long layoutPassesAtStart = 0;

void BeginCount() {
    allocations = 0;
    countAllocations = true;
    layoutPassesAtStart = UiSystem::layoutPasses();
}

void Report(benchmark::State& state) {
    countAllocations = false;
    state.counters["real_time_factor"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load()) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // How often the UI was really laid out (it is skipped while nothing it reads changed).
    state.counters["ui_layouts_per_frame"] =
        static_cast<double>(UiSystem::layoutPasses() - layoutPassesAtStart) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void DriveMain(benchmark::State& state) {
    HeadlessGame game("Main");
    game.Frames(150);  // the dark page lifts, the HUD settles
    Input::SimulateKey(KeyCode::T, true);
    game.Frames(1);
    Input::SimulateKey(KeyCode::T, false);
    game.Frames(90);
    GameObject* player = GameObject::FindWithTag("Player");
    VehicleController* car = player ? player->GetComponent<VehicleController>() : nullptr;
    if (!car) {
        state.SkipWithError("no player car in Main");
        return;
    }
    // The town is built up around the spawn point: circle where nothing is in the way.
    const Vector3 at = player->transform()->position();
    player->transform()->SetPosition(townmap::DriftPadRect().center(at.y));
    bool gas = false;
    auto drive = [&] {
        const bool want = car->carSpeed < 20.0f;  // 10 m/s
        if (want != gas) Input::SimulateKey(KeyCode::W, want);
        gas = want;
        game.Frames(1);
    };
    Input::SimulateKey(KeyCode::A, true);
    for (int i = 0; i < 240; ++i) drive();  // up to speed and into the circle
    BeginCount();
    for (auto _ : state) drive();
    Report(state);
    state.counters["car_kmh"] = car->carSpeed;
    state.counters["car_x"] = player->transform()->position().x;
    state.counters["car_z"] = player->transform()->position().z;
    Input::SimulateKey(KeyCode::W, false);
    Input::SimulateKey(KeyCode::A, false);
}

void BM_MainHeadless(benchmark::State& state) { DriveMain(state); }

void BM_MainTraffic(benchmark::State& state) {
    const TrafficPlan before = MainTrafficPlan();
    MainTrafficPlan().simpleCars = static_cast<int>(state.range(0));
    MainTrafficPlan().laneFollowers = state.range(1) != 0;
    DriveMain(state);
    MainTrafficPlan() = before;
}

void BM_GarageHeadless(benchmark::State& state) {
    HeadlessGame game("Garage");
    game.Frames(120);
    BeginCount();
    for (auto _ : state) game.Frames(1);
    Report(state);
}

}  // namespace

BENCHMARK(BM_MainHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_MainTraffic)->ArgNames({"traffic", "followers"})->Args({0, 0})->Args({0, 1})->Args({30, 0})->Args({30, 1})->Args({100, 1})->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_GarageHeadless)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK_MAIN();
