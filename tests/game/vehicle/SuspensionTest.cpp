// Springs from the one suspension setting, the anti-roll bars and their softening, the body lean
// limits, the upright keeping in the air and the garage car standing on its springs.
#include <cmath>

#include "HandlingMeasure.h"
#include "VehicleTestScene.h"
#include "support/FreshWorld.h"
#include "vorin/core/Mathf.h"

namespace dravenna::testing {
namespace {

using vorin::Quaternion;
using vorin::Vector3;

class SuspensionTest : public VehicleWorldTest {};

TEST_F(SuspensionTest, AntiRollBarsLiftTheCompressedSideAndSoftenWithLongTravel) {
    // The left wheels at 30 % of their travel, the right ones at 70 %: the bars push the body's
    // left side up. Long-travel suspensions get softer bars; a level car gets no push at all.
    auto rollPush = [](float travel, float leftShare, float rightShare) {
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar();
        RunFrames(1);
        t.car->SetEnabled(false);
        for (size_t i = 0; i < 4; ++i) t.wheel(i)->suspensionDistance = travel;
        t.car->Suspension();
        for (size_t i = 0; i < 4; ++i) {
            const vorin::WheelCollider* w = t.wheel(i);
            const float share = i % 2 == 0 ? leftShare : rightShare;
            t.car->wheelHitsAny[i] = true;
            t.car->wheelHits[i].point = w->transform()->position() - w->transform()->up() * (w->radius + share * travel);
        }
        const Vector3 before = t.body->pendingAngularAcceleration();
        t.car->AntiRollBars();
        const Vector3 alpha = t.body->pendingAngularAcceleration() - before;
        // How fast the left wheels' side starts to rise, per second squared.
        const Vector3 left = t.wheel(0)->transform()->position() - t.body->worldCenterOfMass();
        return Vector3::Dot(Vector3::Cross(alpha, left), t.root->transform()->up());
    };
    const float travels[] = {0.15f, 0.4f, 0.7f, 0.9f};
    float last = 1e9f;
    for (float travel : travels) {
        SCOPED_TRACE(travel);
        const float push = rollPush(travel, 0.3f, 0.7f);
        EXPECT_GT(push, 0.0f) << "the compressed side is lifted";
        EXPECT_LT(push, last) << "longer travel, softer bar";
        last = push;
        EXPECT_NEAR(rollPush(travel, 0.5f, 0.5f), 0.0f, 1e-3f) << "level: no push";
    }
    // The mirror image pushes the other way by as much.
    EXPECT_NEAR(rollPush(0.4f, 0.7f, 0.3f), -rollPush(0.4f, 0.3f, 0.7f), 1e-3f);
}

TEST_F(SuspensionTest, ProfileSetsSpringsAndIsClampedToItsRange) {
    struct Case {
        float profile;
        float damping, frequency;  // ratio, rad/s
    };
    const Case cases[] = {{-3.0f, 0.12f, 7.1f}, {-1.0f, 0.12f, 7.1f}, {0.0f, 0.22f, 10.1f},
                          {0.5f, 0.27f, 11.6f}, {1.0f, 0.32f, 13.1f}, {2.5f, 0.32f, 13.1f}};
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    for (const Case& c : cases) {
        t.car->suspensionProfile = c.profile;
        RunFrames(1);
        EXPECT_NEAR(t.car->dampingRatio, c.damping, 1e-5f) << c.profile;
        EXPECT_NEAR(t.car->naturalFrequency, c.frequency, 1e-4f) << c.profile;
        for (size_t i = 0; i < 4; ++i) {
            const vorin::WheelCollider* w = t.wheel(i);
            const float m = w->sprungMass();
            ASSERT_GT(m, 100.0f);
            const float spring = m * c.frequency * c.frequency;
            EXPECT_NEAR(w->suspensionSpring.spring, spring, spring * 1e-4f);
            EXPECT_NEAR(w->suspensionSpring.damper, 2.0f * c.damping * std::sqrt(spring * m), 1.0f);
            EXPECT_FLOAT_EQ(w->suspensionSpring.targetPosition, 0.5f) << "the rest point is left alone";
        }
    }
}

TEST_F(SuspensionTest, SuspensionDistanceFromTheTargetOnlyWhenAsked) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunSeconds(0.5f);
    const float authored = t.wheel(0)->suspensionDistance;
    RunFrames(2);
    EXPECT_FLOAT_EQ(t.wheel(0)->suspensionDistance, authored) << "setSuspDistance is off";
    t.car->setSuspDistance = true;
    t.wheel(1)->suspensionSpring.targetPosition = 0.0f;  // keeps its travel whatever the flag says
    RunFrames(1);
    const vorin::WheelCollider* w = t.wheel(0);
    // The static compression m g / spring is the target share of the travel.
    const float expected = w->sprungMass() * 9.81f / (0.5f * w->suspensionSpring.spring);
    EXPECT_NEAR(w->suspensionDistance, expected, 1e-3f);
    EXPECT_FLOAT_EQ(t.wheel(1)->suspensionDistance, authored);
}

TEST_F(SuspensionTest, BodyLeanStaysWithinThreeDegrees) {
    // Hard launches, handbrake turns and slaloms with the lean gains turned far up: the lean
    // follows but never passes 3 degrees.
    TestCar t = FreshRunningCar(VehicleController::ControllerType::Drift);
    t.car->chassisVerticalLean = 40.0f;
    t.car->chassisHorizontalLean = 40.0f;
    float peakPitch = 0, peakRoll = 0;
    auto track = [&] {
        peakPitch = std::fmax(peakPitch, std::fabs(t.car->verticalLean));
        peakRoll = std::fmax(peakRoll, std::fabs(t.car->horizontalLean));
        const Vector3 e = t.car->chassis->transform()->localEulerAngles();
        EXPECT_LE(std::fabs(vorin::Mathf::DeltaAngle(0.0f, e.x)), 3.0f + 1e-3f);
        EXPECT_LE(std::fabs(vorin::Mathf::DeltaAngle(0.0f, e.z)), 3.0f + 1e-3f);
    };
    t.manager->GetAxis("Gas Active");
    for (int i = 0; i < 200; ++i) {
        RunFrames(1);
        track();
    }
    for (int turn = 0; turn < 6; ++turn) {
        t.manager->GetAxis(turn % 2 ? "Left Inactive" : "Right Inactive");
        t.manager->GetAxis(turn % 2 ? "Right Active" : "Left Active");
        t.manager->GetKey(turn % 2 ? "Handbrake Active" : "Handbrake Inactive");
        for (int i = 0; i < 60; ++i) {
            RunFrames(1);
            track();
        }
    }
    EXPECT_LE(peakPitch, 3.0f);
    EXPECT_LE(peakRoll, 3.0f);
    EXPECT_GT(peakRoll, 2.0f) << "the roll lean did follow the slides";
    EXPECT_GT(peakPitch, 0.5f) << "the pitch lean did follow";
}

TEST_F(SuspensionTest, AirborneCarGetsNoRollOrSteerForcesAndTurnsUpright) {
    // High above any ground, rolled 30 degrees, full steering: no wheel touches, so no anti-roll
    // force and no steering yaw, while the upright keeping rolls it back.
    TestCar t = SpawnStarterCar({0.0f, 200.0f, 0.0f}, Quaternion::Euler(0.0f, 0.0f, 30.0f));
    RunFrames(2);
    t.car->canControl = true;
    t.manager->GetAxis("Right Active");
    RunFrames(1);
    EXPECT_FALSE(t.car->isGround);
    const float startUp = Vector3::Dot(t.root->transform()->up(), Vector3::up());
    float peakYaw = 0;
    for (int i = 0; i < 100; ++i) {
        RunFrames(1);
        peakYaw = std::fmax(peakYaw, std::fabs(Vector3::Dot(t.body->angularVelocity(), t.root->transform()->up())));
    }
    EXPECT_GT(t.car->steerInput, 0.9f) << "the driver does steer";
    EXPECT_LT(peakYaw, 0.05f) << "rad/s: no steering torque in the air";
    const float endUp = Vector3::Dot(t.root->transform()->up(), Vector3::up());
    EXPECT_NEAR(startUp, std::cos(30.0f * vorin::Mathf::Deg2Rad), 0.01f);
    EXPECT_GT(endUp, 0.995f) << "turned upright within two seconds";
}

TEST_F(SuspensionTest, AirborneDownForceGrowsWithTheGain) {
    // Falling at the same speed, a bigger gain pulls down harder: 6 x downForce x |v| per wheel.
    auto fallAfterOneSecond = [](float gain) {
        dravenna::testing::FreshWorld();
        TestCar t = SpawnStarterCar({0.0f, 500.0f, 0.0f});
        t.car->downForce = gain;
        RunFrames(2);
        t.body->SetVelocity({0.0f, 0.0f, 20.0f});
        RunSeconds(1.0f);
        return t.body->velocity().y;
    };
    const float none = fallAfterOneSecond(0.0f);
    const float stock = fallAfterOneSecond(15.0f);
    EXPECT_NEAR(none, -9.81f, 0.4f) << "free fall";
    EXPECT_LT(stock, none - 3.0f);
}

TEST_F(SuspensionTest, GarageCarStandsOnItsTunedSprings) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar({}, Quaternion::identity(), false);
    ASSERT_EQ(t.manager, nullptr);
    t.car->suspensionProfile = 1.0f;  // the garage's stiffest setting
    RunSeconds(2.0f);
    for (size_t i = 0; i < 4; ++i) {
        const vorin::WheelCollider* w = t.wheel(i);
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(w->suspensionSpring.spring, w->sprungMass() * 13.1f * 13.1f, 1.0f) << "wheel " << i;
    }
    EXPECT_LT(t.body->velocity().magnitude(), 0.02f);
    EXPECT_NEAR(t.body->position().y, StarterHatchRestHeight(), 0.05f);
    // The same car on the softest setting sits no lower: the rest point is the target share.
    t.car->suspensionProfile = -1.0f;
    RunSeconds(2.0f);
    EXPECT_NEAR(t.body->position().y, StarterHatchRestHeight(), 0.05f);
    EXPECT_NEAR(t.wheel(0)->suspensionSpring.spring, t.wheel(0)->sprungMass() * 7.1f * 7.1f, 1.0f);
}

}  // namespace
}  // namespace dravenna::testing
