// The whole game car on a scripted drive gives the same pose, speeds and drawn wheels every time,
// and a golden hash guards them against silent drift: a faster step must not move the car.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "VehicleTestScene.h"
#include "game/vehicle/WheelAlignment.h"

namespace dravenna::testing {
namespace {

using vorin::Quaternion;
using vorin::Vector3;

struct Outcome {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity, angularVelocity;
    Vector3 meshPosition[4];  // the drawn wheels, world
    Quaternion meshRotation[4];
    float rpm[4];
    float carSpeed;
    float highestWheel;  // the highest a drawn wheel stood over the drive, m
};

// Nine seconds: start the engine, gas, a right turn across a kerb-high slab, a handbrake slide
// with smoke and marks, then braking to a stop.
Outcome ScriptedDrive() {
    FreshWorld();
    vorin::Time::Reset();
    vorin::Physics::ResetSettings();
    BuildAsphalt(600.0f);
    {
        vorin::World::ConstructionScope scope;
        vorin::GameObject* slab = vorin::GameObject::Create("Slab");
        slab->tag = "Asphalt";
        slab->transform()->SetPosition({4.0f, 0.05f, 30.0f});
        slab->AddComponent<vorin::BoxCollider>()->size = {12.0f, 0.1f, 6.0f};
    }
    TestCar t = SpawnStarterCar();
    RunFrames(1);
    t.car->ShouldTheEngineStart();
    float highest = -1e9f;
    for (int step = 0; step < 450; ++step) {
        const float s = static_cast<float>(step) * 0.02f;
        t.manager->GetAxis(s < 4.0f ? "Gas Active" : "Gas Inactive");
        t.manager->GetAxis(s > 1.5f && s < 5.0f ? "Right Active" : "Right Inactive");
        t.manager->GetKey(s > 3.0f && s < 3.8f ? "Handbrake Active" : "Handbrake Inactive");
        t.manager->GetKey(s > 6.0f ? "Brake Active" : "Brake Inactive");
        RunFrames(1);
        for (size_t i = 0; i < 4; ++i)
            highest = std::max(highest, t.car->allWheelColliders[i]->wheelTransform->position().y);
    }
    Outcome o{};
    o.highestWheel = highest;
    o.position = t.body->position();
    o.rotation = t.body->rotation();
    o.velocity = t.body->velocity();
    o.angularVelocity = t.body->angularVelocity();
    for (size_t i = 0; i < 4; ++i) {
        WheelAlignment* w = t.car->allWheelColliders[i];
        o.meshPosition[i] = w->wheelTransform->position();
        o.meshRotation[i] = w->wheelTransform->localRotation();
        o.rpm[i] = t.wheel(i)->rpm();
    }
    o.carSpeed = t.car->carSpeed;
    return o;
}

std::uint64_t Hash(const Outcome& o) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(&o);
    for (size_t i = 0; i < sizeof(Outcome); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

class DriveRepeatTest : public VehicleWorldTest {};

TEST_F(DriveRepeatTest, ScriptedDriveRepeatsBitForBitAndMatchesTheRecording) {
    const Outcome a = ScriptedDrive();
    const Outcome b = ScriptedDrive();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Outcome)), 0);
    // The drive went somewhere, turned and stopped on its wheels.
    EXPECT_GT(Vector3::Distance(a.position, Vector3(0, 0, 0)), 30.0f);
    EXPECT_LT(a.velocity.magnitude(), 2.0f);
    EXPECT_GT(Vector3::Dot(a.rotation * Vector3::up(), Vector3::up()), 0.95f);
    // A wheel climbed the 10 cm slab on the way (the drawn wheels follow the ground).
    EXPECT_GT(a.highestWheel, a.meshPosition[0].y + 0.07f);
    // Recorded on x86-64 (SSE2 float math, no FMA contraction). A change means the car drives or
    // draws differently: check the vehicle tests, then re-record deliberately.
    constexpr std::uint64_t kGolden = 0x1ac9b197ac0765c5ull;
    const std::uint64_t h = Hash(a);
    std::printf("[ golden ] game car drive hash 0x%016llx, car at (%.3f, %.3f, %.3f), %.3f m/s\n",
                static_cast<unsigned long long>(h), a.position.x, a.position.y, a.position.z, a.velocity.magnitude());
    EXPECT_EQ(h, kGolden);
}

}  // namespace
}  // namespace dravenna::testing
