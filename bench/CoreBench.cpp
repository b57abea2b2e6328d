// Frame overhead of the object model: one World::Frame with N components that each do a trivial
// Update and FixedUpdate, so what is measured is the loop, the lifecycle checks and the virtual calls.
#include <benchmark/benchmark.h>

#include "EngineMain.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

using namespace vorin;

namespace {
struct Tick : Component {
    VORIN_COMPONENT(Tick)
    float acc = 0;
    void FixedUpdate() override { acc += 1.0f; }
    void Update() override { acc += 0.5f; }
};

void BuildScene(int components) {
    World::Get().Clear();
    Time::Reset();
    World::ConstructionScope scope;
    // Ten components per object, a hundred objects per thousand, two levels deep.
    for (int i = 0; i < components / 10; ++i) {
        GameObject* parent = GameObject::Create("Parent");
        GameObject* go = GameObject::Create("Object", parent->transform());
        for (int k = 0; k < 10; ++k) go->AddComponent<Tick>();
    }
}
}  // namespace

static void BM_FrameWithComponents(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)));
    World::Get().Frame(0.02f);  // Start
    for (auto _ : state) World::Get().Frame(0.02f);  // one fixed step per frame
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    World::Get().Clear();
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000)->Arg(10000);

static void BM_InstantiateAndDestroy(benchmark::State& state) {
    World::Get().Clear();
    Time::Reset();
    for (auto _ : state) {
        GameObject* go = GameObject::Create("Puff");
        go->AddComponent<Tick>();
        Destroy(go);
        World::Get().Frame(0.0f);
    }
    World::Get().Clear();
}
BENCHMARK(BM_InstantiateAndDestroy);

DRAVENNA_BENCHMARK_MAIN()
