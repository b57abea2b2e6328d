// Cost of one fixed step per vehicle: the rig car on wheel colliders against Bullet's own
// btRaycastVehicle under the same scenario (N cars circling on a flat box ground, a speed
// controller holding 10 m/s, 10 degrees of steer). Bullet's vehicle runs twice: on the same box,
// and on an infinite plane as Bullet's own vehicle demo stands it (a box under many cars costs
// Bullet more); the fair comparison for the wheel collider is the plane. time_per_vehicle_step is the step time
// divided by the car count, in seconds ("5u" = 5 microseconds).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "EngineMain.h"
#include "content/testrig/RigCar.h"
#include "content/testrig/RigGrounds.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/Physics.h"

using namespace vorin;
using namespace dravenna;

namespace {

constexpr float kSpacing = 60.0f;     // m between cars: each has a cell to circle in
constexpr float kTargetSpeed = 10.0f; // m/s
constexpr float kSteer = 10.0f;       // degrees
constexpr float kStep = 0.02f;        // s

Vector3 GridPosition(int i, int n) {
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    float x = (static_cast<float>(i % side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
    float z = (static_cast<float>(i / side) - 0.5f * static_cast<float>(side - 1)) * kSpacing;
    return {x, 0, z};
}

// A simple throttle that holds the target speed, the same for both car models.
float Throttle(float speed) { return std::clamp((kTargetSpeed - speed) * 0.5f, 0.0f, 1.0f); }

// ---- ours -----------------------------------------------------------------------------------

struct OurScene {
    std::vector<RigCar> cars;
    bool parked;
    explicit OurScene(int n, bool park = false) : parked(park) {
        World::Get().Clear();
        Time::Reset();
        Physics::ResetSettings();
        BuildFlatGround(kSpacing * 25.0f);
        for (int i = 0; i < n; ++i) cars.push_back(BuildRigCar(GridPosition(i, n) + Vector3(0, RigCarRestHeight(), 0)));
        for (const RigCar& c : cars) {
            if (parked) {
                c.Brake(1000);
                continue;
            }
            c.Steer(kSteer);
            c.body->SetVelocity({0, 0, kTargetSpeed});
        }
        for (int i = 0; i < 250; ++i) Step();  // settle into the circle
    }
    void Step() {
        if (!parked)
            for (const RigCar& c : cars) c.Drive(1000.0f * Throttle(c.ForwardSpeed()));
        World::Get().Frame(kStep);
    }
    ~OurScene() { World::Get().Clear(); }
};

void BM_WheelColliderCar(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    OurScene scene(n);
    for (auto _ : state) scene.Step();
    state.counters["time_per_vehicle_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    float speed = 0;
    for (const RigCar& c : scene.cars) speed += c.ForwardSpeed();
    state.counters["mean_speed"] = speed / static_cast<float>(n);
}

// The slow case for our wheels: braked cars at rest take the low-speed sub-steps and the hold.
void BM_WheelColliderCarParked(benchmark::State& state) {
    int n = static_cast<int>(state.range(0));
    OurScene scene(n, true);
    for (auto _ : state) scene.Step();
    state.counters["time_per_vehicle_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// ---- Bullet's raycast vehicle ---------------------------------------------------------------

struct ReferenceScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(kSpacing * 12.5f, 0.5f, kSpacing * 12.5f)};
    btStaticPlaneShape planeShape{btVector3(0, 1, 0), 0.0f};
    btBoxShape chassisShape{btVector3(0.9f, 0.25f, 2.1f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    ReferenceScene(int n, bool plane) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Both grounds have their top face at y = 0.
        btTransform g(btQuaternion::getIdentity(), btVector3(0, plane ? 0.0f : -0.5f, 0));
        ground = std::make_unique<btRigidBody>(0.0f, nullptr, plane ? static_cast<btCollisionShape*>(&planeShape)
                                                                      : static_cast<btCollisionShape*>(&groundShape));
        ground->setWorldTransform(g);
        world.addRigidBody(ground.get());
        raycaster = std::make_unique<btDefaultVehicleRaycaster>(&world);
        // The rig's values: 300 kg per wheel on a 30 kN/m spring with 1.3 kN s/m damping; Bullet
        // scales its spring and damper by the chassis mass.
        btRaycastVehicle::btVehicleTuning tuning;
        tuning.m_suspensionStiffness = 30000.0f / 1200.0f;
        tuning.m_suspensionDamping = 1320.0f / 1200.0f;
        tuning.m_suspensionCompression = 1320.0f / 1200.0f;
        tuning.m_frictionSlip = 1.75f;
        tuning.m_maxSuspensionForce = 20000.0f;
        tuning.m_maxSuspensionTravelCm = 20.0f;
        btVector3 inertia;
        chassisShape.calculateLocalInertia(1200.0f, inertia);
        for (int i = 0; i < n; ++i) {
            Vector3 p = GridPosition(i, n) + Vector3(0, RigCarRestHeight(), 0);
            btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, &chassisShape, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setDamping(0.05f, 0.05f);
            world.addRigidBody(body.get());
            auto v = std::make_unique<btRaycastVehicle>(tuning, body.get(), raycaster.get());
            v->setCoordinateSystem(0, 1, 2);
            for (int w = 0; w < 4; ++w) {
                float x = (w % 2 == 0 ? -0.8f : 0.8f), z = (w < 2 ? 1.3f : -1.3f);
                v->addWheel(btVector3(x, 0, z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f, 0.35f, tuning, w < 2);
            }
            for (int w = 0; w < 2; ++w) v->setSteeringValue(kSteer * 3.14159265f / 180.0f, w);
            body->setLinearVelocity(btVector3(0, 0, kTargetSpeed));
            world.addVehicle(v.get());
            chassis.push_back(std::move(body));
            vehicles.push_back(std::move(v));
        }
        for (int i = 0; i < 250; ++i) Step();
    }
    void Step() {
        for (auto& v : vehicles) {
            float force = 1000.0f / 0.35f * Throttle(v->getCurrentSpeedKmHour() / 3.6f);
            v->applyEngineForce(force, 2);
            v->applyEngineForce(force, 3);
        }
        world.stepSimulation(kStep, 0, kStep);
    }
    ~ReferenceScene() {
        for (auto& v : vehicles) world.removeVehicle(v.get());
        for (auto& b : chassis) world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
};

void RunReference(benchmark::State& state, bool plane) {
    int n = static_cast<int>(state.range(0));
    ReferenceScene scene(n, plane);
    for (auto _ : state) scene.Step();
    state.counters["time_per_vehicle_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    float speed = 0;
    for (auto& v : scene.vehicles) speed += v->getCurrentSpeedKmHour() / 3.6f;
    state.counters["mean_speed"] = speed / static_cast<float>(n);
}

void BM_BulletRaycastVehicle(benchmark::State& state) { RunReference(state, false); }
void BM_BulletRaycastVehiclePlane(benchmark::State& state) { RunReference(state, true); }

}  // namespace

BENCHMARK(BM_WheelColliderCar)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelColliderCarParked)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehicle)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletRaycastVehiclePlane)->Arg(1)->Arg(10)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

DRAVENNA_BENCHMARK_MAIN()
