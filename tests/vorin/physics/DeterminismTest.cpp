// The same scripted drive gives bit-identical results, and a golden hash guards the wheel model
// and the step order against silent drift.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "PhysicsTestFixture.h"
#include "content/testrig/RigCar.h"
#include "content/testrig/RigGrounds.h"
#include "support/FreshWorld.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/SphereCollider.h"

using namespace vorin;
using namespace dravenna;

namespace {

struct Outcome {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    float rpm[4];
    Vector3 crate;
};

// Six seconds on the bumps: launch, throttle, a weave, a handbrake flick, braking; a loose crate
// is hit on the way.
Outcome ScriptedDrive() {
    dravenna::testing::FreshWorld();
    Time::Reset();
    BuildBumpyGround(200.0f, 0.06f, 3.0f);
    RigCar car = BuildRigCar({0, RigCarRestHeight() + 0.1f, -60});
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition({0.5f, 1.0f, -20});
    crate->AddComponent<BoxCollider>();
    auto* crateBody = crate->AddComponent<Rigidbody>();
    crateBody->mass = 40;
    for (int step = 0; step < 300; ++step) {
        float t = step * 0.02f;
        car.Drive(t < 3.0f ? 1200.0f : 0.0f);
        car.Steer(t > 1.0f && t < 3.0f ? 15.0f * std::sin(t * 3.0f) : 0.0f);
        car.Handbrake(t > 3.0f && t < 3.6f ? 4000.0f : 0.0f);
        if (t > 3.0f && t < 3.6f) car.Steer(25);
        if (t >= 4.0f) car.Brake(800);
        World::Get().Frame(0.02f);
    }
    Outcome o{car.body->position(), car.body->rotation(), car.body->velocity(), {}, crateBody->position()};
    for (int i = 0; i < 4; ++i) o.rpm[i] = car.wheels[static_cast<size_t>(i)]->rpm();
    return o;
}

std::uint64_t Hash(const Outcome& o) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the raw bytes
    const auto* bytes = reinterpret_cast<const unsigned char*>(&o);
    for (size_t i = 0; i < sizeof(Outcome); ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    return h;
}

}  // namespace

using DeterminismTest = PhysicsTest;

TEST_F(DeterminismTest, ScriptedDriveRepeatsBitForBit) {
    Outcome a = ScriptedDrive();
    Outcome b = ScriptedDrive();
    EXPECT_EQ(std::memcmp(&a, &b, sizeof(Outcome)), 0);
    // The drive did something worth comparing.
    EXPECT_GT(Vector3::Distance(a.position, Vector3(0, 0, -60)), 20.0f);
}

TEST_F(DeterminismTest, GoldenHash) {
    // Recorded with Bullet 3.24 on x86-64 (SSE2 float math, no FMA contraction). A change here means
    // the simulation's results changed: check the handling tests, then re-record deliberately.
    constexpr std::uint64_t kGolden = 0x91f20524b969c12dull;
    Outcome o = ScriptedDrive();
    std::uint64_t h = Hash(o);
    std::printf("[ golden ] drive hash 0x%016llx, car at (%.3f, %.3f, %.3f)\n", static_cast<unsigned long long>(h),
                o.position.x, o.position.y, o.position.z);
    EXPECT_EQ(h, kGolden);
}
