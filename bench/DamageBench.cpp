// Cost of one dent: a nose-first wall hit (four contact points across the front, 60 km/h) on the
// catalogue car with the largest body mesh, over every dentable part of that car, and over its
// body alone. The meshes are put back between hits outside the timing, so each hit dents the
// undented car.
#include <benchmark/benchmark.h>

#include "EngineMain.h"

#include <vector>

#include "content/vehicles/Catalogue.h"
#include "content/vehicles/VehicleContent.h"
#include "game/vehicle/DamageSystem.h"
#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/Collision.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/MeshFilter.h"

using namespace vorin;
using namespace dravenna;

namespace {

GameObject* BodyOf(GameObject* car) {
    return car->transform()->Find("ConfigurableJoints/Chassis/Vehicle/Car/Body")->gameObject();
}

struct DentScene {
    DamageSystem* damage = nullptr;
    Collision hit;
    int bodyVertices = 0, listedVertices = 0;

    explicit DentScene(bool bodyOnly) {
        World::Get().Clear();
        Time::Reset();
        Physics::ResetSettings();
        RegisterVehicleContent();
        // Every catalogue car, 20 m apart; the one with the most body vertices takes the hits.
        const CarDesign* design = nullptr;
        GameObject* car = nullptr;
        {
            World::ConstructionScope scope;
            float x = 0.0f;
            for (const CarDesign& d : CatalogueDesigns()) {
                GameObject* c = Instantiate(Templates::Find(d.name), {x, RestHeight(d), 0.0f});
                x += 20.0f;
                const int n = BodyOf(c)->GetComponent<MeshFilter>()->sharedMesh->vertexCount();
                if (n > bodyVertices) bodyVertices = n, design = &d, car = c;
            }
        }
        damage = car->GetComponent<DamageSystem>();
        GameObject* body = BodyOf(car);
        if (bodyOnly) damage->deformableParts = {body};
        World::Get().Frame(0.02f);  // Start: the meshes are copied and stored
        for (const auto& e : damage->originalMeshData) listedVertices += static_cast<int>(e.vertices.size());
        hit.relativeVelocity = {0.0f, 0.0f, -60.0f / 3.6f};
        const float y = design->body.bumperY, z = design->body.frontZ + 0.08f, x = design->body.width * 0.5f;
        for (float px : {-x, -x * 0.33f, x * 0.33f, x})
            hit.contacts.push_back({car->transform()->TransformPoint({px, y, z}), Vector3::back()});
    }
};

void Run(benchmark::State& state, bool bodyOnly) {
    DentScene scene(bodyOnly);
    for (auto _ : state) {
        scene.damage->OnCollisionEnter(scene.hit);
        state.PauseTiming();
        scene.damage->ResetAllMeshes();
        state.ResumeTiming();
    }
    state.counters["body_vertices"] = scene.bodyVertices;
    state.counters["listed_vertices"] = scene.listedVertices;
    state.counters["parts"] = static_cast<double>(scene.damage->originalMeshData.size());
    World::Get().Clear();
}

void BM_DentPerHit_WholeCar(benchmark::State& state) { Run(state, false); }
void BM_DentPerHit_BodyOnly(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_DentPerHit_WholeCar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DentPerHit_BodyOnly)->Unit(benchmark::kMicrosecond);
DRAVENNA_BENCHMARK_MAIN()
