// Hydraulic hops: which impulse each press gives at which speed, the cool-down, and the car the
// component works on.
#include <gtest/gtest.h>

#include <cmath>

#include "game/driving/HydraulicAnalog.h"
#include "game/driving/MainManager.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/audio/SynthHits.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/Rigidbody.h"
#include "support/FreshWorld.h"

namespace dravenna::testing {
namespace {

using vorin::GameObject;
using vorin::Rigidbody;
using vorin::Vector3;

constexpr float kMass = 1000.0f;  // kg: 3000 N s lifts it by 3 m/s

class HydraulicAnalogTest : public ::testing::Test {
protected:
    MainManager* manager = nullptr;
    HydraulicAnalog* hydraulics = nullptr;
    vorin::AudioSource* pump = nullptr;

    void SetUp() override {
        vorin::World::ConstructionScope scope;
        manager = GameObject::Create("Manager")->AddComponent<MainManager>();
        GameObject* go = GameObject::Create("Hydraulics");
        hydraulics = go->AddComponent<HydraulicAnalog>();
        hydraulics->mainManager = manager;
        pump = go->AddComponent<vorin::AudioSource>();
        pump->playOnAwake = false;
        pump->clip = vorin::synth::HydraulicPump();
        hydraulics->hydraulicSound = pump;
    }

    // A weightless-looking box car in empty space (no gravity, no drag) turned by `yaw` degrees,
    // so every velocity change is the impulse over the mass.
    Rigidbody* SpawnCar(float yaw = 0.0f) {
        vorin::World::ConstructionScope scope;
        GameObject* car = GameObject::Create("Vehicle");
        car->transform()->SetPosition({0.0f, 20.0f, 0.0f});
        car->transform()->SetRotation(vorin::Quaternion::Euler(0.0f, yaw, 0.0f));
        car->AddComponent<vorin::BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
        auto* body = car->AddComponent<Rigidbody>();
        body->mass = kMass;
        body->useGravity = false;
        body->drag = 0.0f;
        body->angularDrag = 0.0f;
        manager->spawnedVehicle = car;
        return body;
    }

    static void Step() { vorin::World::Get().Frame(0.02f); }
};

TEST_F(HydraulicAnalogTest, WithNoCarAPressDoesNothingAndALaterCarIsPickedUpNextFrame) {
    Step();
    ASSERT_FALSE(hydraulics->carRigidbody);
    hydraulics->ApplyHydraulic();
    hydraulics->ApplyHydraulicAt(HydraulicAnalog::Center);
    EXPECT_TRUE(hydraulics->canJump) << "nothing to lift, nothing used up";
    EXPECT_FALSE(pump->isPlaying());

    Rigidbody* body = SpawnCar();
    Step();
    EXPECT_EQ(hydraulics->carRigidbody.get(), body);
}

TEST_F(HydraulicAnalogTest, ImpulseBySpeedAndCorner) {
    struct Case {
        float speed;  // m/s, along the car's forward
        int direction;
        float lift;   // m/s gained upward by the centre of mass
        bool tilts;   // a corner hop also turns the car
    };
    const Case cases[] = {
        {0.0f, HydraulicAnalog::Front, 3.0f, true}, {5.0f, HydraulicAnalog::Rear, 3.0f, true},
        {9.9f, HydraulicAnalog::Right, 3.0f, true}, {9.9f, HydraulicAnalog::Left, 3.0f, true},
        {5.0f, HydraulicAnalog::Center, 6.0f, false},
        // From 10 m/s on a corner press lifts the whole car: exactly 10 still with F x 2 ...
        {10.0f, HydraulicAnalog::Front, 6.0f, false}, {10.0f, HydraulicAnalog::Center, 6.0f, false},
        // ... and above it with F x 5.
        {10.5f, HydraulicAnalog::Left, 15.0f, false}, {25.0f, HydraulicAnalog::Center, 15.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " direction " << c.direction);
        FreshWorld();
        SetUp();
        Rigidbody* body = SpawnCar(30.0f);
        Step();
        const Vector3 forward = body->transform()->forward();
        body->SetVelocity(forward * c.speed);
        hydraulics->ApplyHydraulicAt(c.direction);
        Step();
        EXPECT_NEAR(body->velocity().y, c.lift, 0.02f);
        EXPECT_NEAR(Vector3::Dot(body->velocity(), forward), c.speed, 0.02f) << "straight up the car's up";
        if (!c.tilts) {
            EXPECT_LT(body->angularVelocity().magnitude(), 1e-3f);
            continue;
        }
        EXPECT_GT(body->angularVelocity().magnitude(), 0.05f);
        // The pressed corner rises faster than the one across from it.
        const Vector3 right = body->transform()->right();
        const Vector3 offsets[] = {forward, -forward, right, -right};
        const Vector3 corner = body->position() + offsets[c.direction] * 1.5f;
        const Vector3 across = body->position() - offsets[c.direction] * 1.5f;
        EXPECT_GT(body->GetPointVelocity(corner).y, body->GetPointVelocity(across).y + 0.5f);
    }
}

TEST_F(HydraulicAnalogTest, PressesWithinTheCoolDownGiveOneHop) {
    Rigidbody* body = SpawnCar();
    Step();
    hydraulics->ApplyHydraulicAt(HydraulicAnalog::Center);
    EXPECT_FALSE(hydraulics->canJump);
    EXPECT_TRUE(pump->isPlaying());
    EXPECT_GE(pump->pitch, 0.8f);
    EXPECT_LE(pump->pitch, 1.2f);
    EXPECT_GE(pump->volume, 0.7f);
    EXPECT_LE(pump->volume, 1.0f);
    Step();
    // 0.4 s later, a second press (random or aimed) is swallowed.
    for (int i = 0; i < 19; ++i) Step();
    hydraulics->ApplyHydraulic();
    hydraulics->ApplyHydraulicAt(HydraulicAnalog::Center);
    Step();
    EXPECT_NEAR(body->velocity().y, 6.0f, 0.02f) << "one whole-car hop";
    // Past half a second the pump is ready again.
    for (int i = 0; i < 7; ++i) Step();
    EXPECT_TRUE(hydraulics->canJump);
    hydraulics->ApplyHydraulicAt(HydraulicAnalog::Center);
    Step();
    EXPECT_NEAR(body->velocity().y, 12.0f, 0.02f);
}

TEST_F(HydraulicAnalogTest, RandomPressesHitEveryCornerAndTheWholeCar) {
    Rigidbody* body = SpawnCar();
    Step();
    int whole = 0, corners = 0;
    for (int i = 0; i < 200; ++i) {
        body->SetVelocity({});
        body->SetAngularVelocity({});
        hydraulics->canJump = true;
        hydraulics->ApplyHydraulic();
        Step();
        if (body->angularVelocity().magnitude() < 1e-3f) ++whole;
        else ++corners;
    }
    // One in five lifts the whole car.
    EXPECT_GT(whole, 20);
    EXPECT_LT(whole, 60);
    EXPECT_EQ(whole + corners, 200);
}

TEST_F(HydraulicAnalogTest, UnknownDirectionsDoNothing) {
    Rigidbody* body = SpawnCar();
    Step();
    for (int direction : {-1, 5, 1000}) hydraulics->ApplyHydraulicAt(direction);
    Step();
    EXPECT_TRUE(hydraulics->canJump);
    EXPECT_LT(body->velocity().magnitude(), 1e-4f);
}

}  // namespace
}  // namespace dravenna::testing
