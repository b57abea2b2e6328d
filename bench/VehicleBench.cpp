// Cost of one fixed step per vehicle with the whole game-side car: the starter car template with
// its VehicleController (presets, aids, drive train, controls, lights, ground ray) on four wheel
// colliders. N cars circle on a flat asphalt square, each driven through its own scene manager's
// flags: right steer held, gas on below 12 m/s; on a box, and on a triangle-mesh ground as the
// town map's. One frame = one 0.02 s physics step, so
// time_per_vehicle_step is the frame time divided by the car count. The heap is on 4 KiB pages as
// in the game; DRAVENNA_BENCH_LARGE_PAGES=1 puts it on 2 MiB pages (LargePageHeap.h) to tell the
// cars' own work from where this run's pages landed.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "EngineMain.h"
#include "LargePageHeap.h"
#include "content/map/MapColliders.h"
#include "content/map/MapLayout.h"
#include "content/vehicles/StarterHatch.h"
#include "content/vehicles/VehicleContent.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Physics.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr float kSpacing = 80.0f;     // m between cars: each circles in its own cell
constexpr float kTargetSpeed = 12.0f; // m/s
constexpr float kStep = 0.02f;        // s

struct Car {
    VehicleController* controller;
    MainManager* manager;
};

struct VehicleScene {
    std::vector<Car> cars;

    // meshGround: the town map's kind of ground, one triangle mesh of 20 m asphalt tiles, instead
    // of one big box.
    VehicleScene(int n, bool meshGround) {
        World::Get().Clear();
        Time::Reset();
        Physics::ResetSettings();
        RegisterVehicleContent();
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        {
            World::ConstructionScope scope;
            const float extent = kSpacing * static_cast<float>(side + 2);
            if (meshGround) {
                townmap::GroundColliders ground;
                const float tile = 20.0f;
                for (float x = -0.5f * extent; x < 0.5f * extent; x += tile)
                    for (float z = -0.5f * extent; z < 0.5f * extent; z += tile)
                        ground.Add("Asphalt", {x, z, x + tile, z + tile});
                ground.Flush(nullptr);
            } else {
                GameObject* ground = GameObject::Create("Asphalt");
                ground->tag = "Asphalt";
                ground->transform()->SetPosition({0, -0.5f, 0});
                ground->AddComponent<BoxCollider>()->size = {extent, 1.0f, extent};
            }
            for (int i = 0; i < n; ++i) {
                // An untagged manager per car, so each car has its own inputs.
                MainManager* manager = GameObject::Create("Driver")->AddComponent<MainManager>();
                const float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
                const float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
                GameObject* root = Instantiate(Templates::Find(kStarterHatchTemplate),
                                               {x, StarterHatchRestHeight(), z});
                auto* controller = root->GetComponent<VehicleController>();
                manager->vehicle = controller;
                cars.push_back({controller, manager});
            }
        }
        // Awake looked for a "Manager"-tagged object and found none; hand each car its own.
        for (Car& c : cars) c.controller->SetDriver(c.manager);
        World::Get().Frame(kStep);
        for (Car& c : cars) {
            c.controller->ShouldTheEngineStart();
            c.manager->GetAxis("Right Active");
        }
        for (int i = 0; i < 250; ++i) Step();  // up to speed and into the circle
    }
    void Step() {
        for (Car& c : cars) c.manager->GetAxis(c.controller->carSpeed * 0.5f < kTargetSpeed ? "Gas Active" : "Gas Inactive");
        World::Get().Frame(kStep);
    }
    ~VehicleScene() { World::Get().Clear(); }
};

void RunCars(benchmark::State& state, bool meshGround) {
    const int n = static_cast<int>(state.range(0));
    VehicleScene scene(n, meshGround);
    for (auto _ : state) scene.Step();
    state.counters["time_per_vehicle_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    float speed = 0;
    for (const Car& c : scene.cars) speed += c.controller->carSpeed * 0.5f;
    state.counters["mean_speed"] = speed / static_cast<float>(n);
}

void BM_VehicleControllerCar(benchmark::State& state) { RunCars(state, false); }
void BM_VehicleControllerCarOnMesh(benchmark::State& state) { RunCars(state, true); }

}  // namespace

BENCHMARK(BM_VehicleControllerCar)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VehicleControllerCarOnMesh)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) {
    dravenna::bench::RunOnLargePageHeap(argv);
    vorin::Engine engine;
    ::benchmark::Initialize(&argc, argv);
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ::benchmark::AddCustomContext("heap_pages", std::getenv("GLIBC_TUNABLES") && std::strstr(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.hugetlb=1") ? "2 MiB (glibc.malloc.hugetlb=1)" : "4 KiB");
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
