// Handling presets: what each writes when selected, how the presets differ in what the car does,
// and the per-frame handling of Simulator, DriftPro and Classic.
#include <cmath>
#include <vector>

#include "HandlingMeasure.h"
#include "VehicleTestScene.h"
#include "game/vehicle/HandlingPreset.h"
#include "support/FreshWorld.h"

namespace dravenna::testing {
namespace {

using Type = VehicleController::ControllerType;
using vorin::Vector3;

class HandlingPresetTest : public VehicleWorldTest {};

TEST_F(HandlingPresetTest, FirstFrameWritesTheTemplatePresetToTheCarAndEveryWheel) {
    for (Type type : {Type::Simulator, Type::Drift, Type::DriftPro, Type::Arcade, Type::Fun, Type::Driver, Type::Classic,
                      Type::Default}) {
        SCOPED_TRACE(static_cast<int>(type));
        const HandlingPreset& p = HandlingPresetFor(type);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, type);
        // Values the tuning panel might have left: the preset overwrites them.
        t.car->setTractionHelper = !p.setTractionHelper;
        t.car->driftHelper = p.driftHelper + 0.5f;
        RunFrames(1);
        EXPECT_TRUE(t.car->setControllerType);
        EXPECT_EQ(t.car->previousControllerType, type);
        EXPECT_FLOAT_EQ(t.car->steeringAngleStart, p.steeringAngleStart);
        EXPECT_FLOAT_EQ(t.car->steeringLock, p.steeringLock);
        EXPECT_FLOAT_EQ(t.car->steeringSensitivity, p.steeringSensitivity);
        EXPECT_FLOAT_EQ(t.car->electronicStability, p.electronicStability);
        EXPECT_FLOAT_EQ(t.car->steerHelper, p.steerHelper);
        EXPECT_FLOAT_EQ(t.car->driftHelper, p.driftHelper);
        EXPECT_EQ(t.car->setAntiLockBrake, p.setAntiLockBrake);
        EXPECT_EQ(t.car->setElectronicStability, p.setElectronicStability);
        EXPECT_EQ(t.car->setSteerHelper, p.setSteerHelper);
        EXPECT_EQ(t.car->setTractionHelper, p.setTractionHelper);
        EXPECT_EQ(t.car->setDriftHelper, p.setDriftHelper);
        // The drift presets ask the scene for the drift camera.
        EXPECT_EQ(t.car->driftCamera, p.driftCamera);
        EXPECT_EQ(t.manager->kamera, p.driftCamera);
        // Arcade and Classic run their own drag every frame.
        if (type != Type::Arcade && type != Type::Classic) {
            EXPECT_FLOAT_EQ(t.body->drag, 0.05f);
        }
        // Simulator and Arcade smooth the angular drag from its start value (1.75), which is also
        // their preset value, so every type reads its preset value after one frame.
        EXPECT_NEAR(t.body->angularDrag, p.angularDrag, 1e-4f);
        for (size_t i = 0; i < 4; ++i) {
            const vorin::WheelFrictionCurve& f = t.wheel(i)->forwardFriction;
            const vorin::WheelFrictionCurve& s = t.wheel(i)->sidewaysFriction;
            EXPECT_FLOAT_EQ(f.extremumSlip, p.forward.extremumSlip) << i;
            // DriftPro's own per-frame handling already set the rear asymptote to 0.8.
            EXPECT_FLOAT_EQ(f.asymptoteValue, type == Type::DriftPro && i >= 2 ? 0.8f : p.forward.asymptoteValue) << i;
            EXPECT_FLOAT_EQ(f.stiffness, p.forward.stiffness) << i;
            EXPECT_FLOAT_EQ(s.extremumSlip, p.sideways.extremumSlip) << i;
            EXPECT_FLOAT_EQ(s.extremumValue, p.sideways.extremumValue) << i;
            // Simulator stiffens the rear by 0.25 every frame; everything else keeps wheelStiffness.
            const float rearBonus = type == Type::Simulator && i >= 2 ? 0.25f : 0.0f;
            EXPECT_FLOAT_EQ(s.stiffness, p.wheelStiffness + rearBonus) << i;
        }
    }
}

// Presets compared by what the car does with them.
TEST_F(HandlingPresetTest, PresetsDifferInWhatTheCarDoes) {
    // A handbrake flick at 60 km/h, steering into the turn on the throttle: the drift presets hold
    // the slide far longer than the planted ones.
    const float drift = MeasureSlide(Type::Drift, 60.0f, 0).seconds;
    const float driftPro = MeasureSlide(Type::DriftPro, 60.0f, 0).seconds;
    const float simulator = MeasureSlide(Type::Simulator, 60.0f, 0).seconds;
    const float driver = MeasureSlide(Type::Driver, 60.0f, 0).seconds;
    EXPECT_GT(drift, simulator + 1.0f);
    EXPECT_GT(driftPro, simulator + 1.0f);
    EXPECT_GT(drift, driver + 1.0f);

    // At 30 m/s full steer turns Driver's wheels least (its short lock) and DriftPro's most.
    auto steerAt30 = [](Type type) {
        TestCar t = FreshRunningCar(type);
        t.car->SetEnabled(false);
        t.body->SetVelocity({0.0f, 0.0f, 30.0f});
        t.car->steerInput = 1.0f;
        t.car->Steer();
        return t.wheel(0)->steerAngle;
    };
    const float driverAngle = steerAt30(Type::Driver), defaultAngle = steerAt30(Type::Default);
    EXPECT_LT(driverAngle, defaultAngle);
    EXPECT_GT(steerAt30(Type::DriftPro), defaultAngle);
    EXPECT_GT(driverAngle, 0.0f);

}

TEST_F(HandlingPresetTest, ChangingTypeReappliesThePresetInFull) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::Simulator);
    RunFrames(1);
    // The tuning panel changes an aid; switching presets there and back overwrites it.
    t.car->steerHelper = 0.05f;
    t.car->setElectronicStability = false;
    t.car->controllerType = Type::Drift;
    RunFrames(1);
    EXPECT_FLOAT_EQ(t.car->steerHelper, 0.25f);
    EXPECT_FLOAT_EQ(t.wheel(0)->sidewaysFriction.stiffness, 1.0f);
    t.car->steerHelper = 0.05f;
    t.car->controllerType = Type::Simulator;
    RunFrames(1);
    EXPECT_FLOAT_EQ(t.car->steerHelper, 0.6f);
    EXPECT_TRUE(t.car->setElectronicStability);
    // Same type again: the panel's value survives.
    t.car->steerHelper = 0.05f;
    RunFrames(3);
    EXPECT_FLOAT_EQ(t.car->steerHelper, 0.05f);
}

TEST_F(HandlingPresetTest, SimulatorHandbrakeSoftensTheRearAndTheAngularDrag) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::Simulator);
    RunSeconds(0.5f);
    struct Step {
        bool handbrake;
        float seconds;
        float front, rear;           // sideways stiffness
        float dragMin, dragMax;      // angular drag window after the step
    };
    // Smoothing time 0.3 s: after 0.6 s held the drag is most of the way to 0.25, and 1 s after
    // release it is back near 1.75.
    const std::vector<Step> steps = {
        {false, 0.1f, 2.0f, 2.25f, 1.749f, 1.751f},
        {true, 0.02f, 2.0f, 2.0f, 1.6f, 1.75f},
        {true, 0.6f, 2.0f, 2.0f, 0.25f, 0.6f},
        {false, 0.02f, 2.0f, 2.25f, 0.25f, 0.7f},  // the rear stiffens at once, the drag lags
        {false, 1.0f, 2.0f, 2.25f, 1.6f, 1.75f},
    };
    for (const Step& s : steps) {
        t.manager->GetKey(s.handbrake ? "Handbrake Active" : "Handbrake Inactive");
        RunSeconds(s.seconds);
        SCOPED_TRACE(s.seconds);
        EXPECT_FLOAT_EQ(t.wheel(0)->sidewaysFriction.stiffness, s.front);
        EXPECT_FLOAT_EQ(t.wheel(1)->sidewaysFriction.stiffness, s.front);
        EXPECT_FLOAT_EQ(t.wheel(2)->sidewaysFriction.stiffness, s.rear);
        EXPECT_FLOAT_EQ(t.wheel(3)->sidewaysFriction.stiffness, s.rear);
        EXPECT_GE(t.body->angularDrag, s.dragMin);
        EXPECT_LE(t.body->angularDrag, s.dragMax);
    }
}

TEST_F(HandlingPresetTest, DriftProTradesGripForSidewaysSpeed) {
    struct Case {
        float sidewaysSpeed;  // m/s in the car's frame
        float frontFwdExt, frontFwdAsym, frontSideExt, frontSideAsym, rearFwdExt, rearSideExt, rearSideAsym;
    };
    const std::vector<Case> cases = {
        // Standstill: q = 0, so F = 1 and G = 0.75.
        {0.0f, 1.0f, 0.75f, 1.0f, 0.75f, 1.0f, 1.0f, 0.75f},
        // 10 m/s sideways: q = 0.5, F = 0.5, G = 0.5.
        {10.0f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
        // 20 m/s: q = 2, F = -1, G = -0.25, every value at its floor.
        {20.0f, 0.1f, 0.1f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sidewaysSpeed);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::DriftPro);
        RunFrames(1);
        t.car->SetEnabled(false);
        t.car->isGround = true;
        t.body->SetVelocity({c.sidewaysSpeed, 0.0f, 0.0f});
        t.car->LoadControllerData();
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_FLOAT_EQ(t.wheel(i)->forwardFriction.extremumValue, c.frontFwdExt);
            EXPECT_FLOAT_EQ(t.wheel(i)->forwardFriction.asymptoteValue, c.frontFwdAsym);
            EXPECT_FLOAT_EQ(t.wheel(i)->sidewaysFriction.extremumValue, c.frontSideExt);
            EXPECT_FLOAT_EQ(t.wheel(i)->sidewaysFriction.asymptoteValue, c.frontSideAsym);
        }
        for (size_t i = 2; i < 4; ++i) {
            EXPECT_FLOAT_EQ(t.wheel(i)->forwardFriction.extremumValue, c.rearFwdExt);
            EXPECT_FLOAT_EQ(t.wheel(i)->forwardFriction.asymptoteValue, 0.8f);
            EXPECT_FLOAT_EQ(t.wheel(i)->sidewaysFriction.extremumValue, c.rearSideExt);
            EXPECT_FLOAT_EQ(t.wheel(i)->sidewaysFriction.asymptoteValue, c.rearSideAsym);
        }
        // Slips and stiffness entries are left alone.
        EXPECT_FLOAT_EQ(t.wheel(0)->forwardFriction.extremumSlip, 0.25f);
        EXPECT_FLOAT_EQ(t.wheel(2)->sidewaysFriction.stiffness, 1.5f);
    }
}

TEST_F(HandlingPresetTest, DriftProCounterSteersByTheRearSlipOnlyWithTheDriftHelper) {
    struct Case {
        float slip, carSpeed;
        bool helper;
        float expected;
    };
    const std::vector<Case> cases = {
        {0.4f, 30.0f, true, 0.4f}, {-0.3f, 30.0f, true, -0.3f}, {0.2f, 30.0f, true, 0.0f},
        {0.4f, 0.5f, true, 0.0f},  {0.4f, 30.0f, false, 0.0f},
    };
    BuildAsphalt();
    TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::DriftPro);
    RunFrames(1);
    t.car->SetEnabled(false);
    t.car->isGround = true;
    for (const Case& c : cases) {
        t.car->wheelHits[2].sidewaysSlip = c.slip;
        t.car->carSpeed = c.carSpeed;
        t.car->setDriftHelper = c.helper;
        t.car->LoadControllerData();
        EXPECT_FLOAT_EQ(t.car->driftAngle, c.expected) << c.slip << " " << c.carSpeed << " " << c.helper;
    }
}

TEST_F(HandlingPresetTest, ClassicSideGripFadesOverFiveSecondsOfSlide) {
    struct Case {
        const char* name;
        float slip, carSpeed, startStiffness, seconds, expected;
    };
    const std::vector<Case> cases = {
        {"half way down", 0.3f, 40.0f, 2.0f, 2.5f, 1.5f},
        {"down to 1 in five seconds", 0.3f, 40.0f, 2.0f, 5.0f, 1.0f},
        {"never below 1", 0.3f, 40.0f, 2.0f, 7.0f, 1.0f},
        {"too slow to count as a slide", 0.3f, 20.0f, 1.0f, 2.5f, 1.5f},
        {"recovery takes five seconds", 0.05f, 40.0f, 1.0f, 5.0f, 2.0f},
        {"from above it settles at 2", 0.0f, 0.0f, 2.4f, 1.0f, 2.2f},
        {"and not below", 0.0f, 0.0f, 2.4f, 4.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::Classic);
        RunFrames(1);
        t.car->SetEnabled(false);
        t.car->isGround = true;
        t.car->wheelStiffness = c.startStiffness;
        const int frames = static_cast<int>(c.seconds / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            vorin::World::Get().Frame(0.02f);
            t.car->wheelHits[2].sidewaysSlip = c.slip;
            t.car->carSpeed = c.carSpeed;
            t.car->LoadControllerData();
        }
        EXPECT_NEAR(t.car->wheelStiffness, c.expected, 1e-3f);
        for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.wheel(i)->sidewaysFriction.stiffness, t.car->wheelStiffness);
        // The curve itself eases toward the unbraked targets.
        EXPECT_NEAR(t.wheel(3)->sidewaysFriction.extremumValue, 3.0f, 1e-3f);
        EXPECT_NEAR(t.wheel(3)->sidewaysFriction.asymptoteValue, 2.0f, 1e-3f);
    }
}

TEST_F(HandlingPresetTest, ClassicCurvesEaseTowardTheBrakingTargets) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar({}, vorin::Quaternion::identity(), true, Type::Classic);
    RunFrames(1);
    t.car->SetEnabled(false);
    t.car->isGround = true;
    t.car->brakeKey = true;
    // Each frame closes a fifth of the gap (0.02 s x 10): extremum value 3 -> 2.8 -> ... -> 2.
    vorin::World::Get().Frame(0.02f);
    t.car->LoadControllerData();
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.extremumValue, 2.8f, 1e-4f);
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.asymptoteValue, 1.8f, 1e-4f);
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.extremumSlip, 1.08f, 1e-4f);
    for (int i = 0; i < 100; ++i) {
        vorin::World::Get().Frame(0.02f);
        t.car->LoadControllerData();
    }
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.extremumValue, 2.0f, 1e-3f);
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.asymptoteValue, 1.0f, 1e-3f);
    EXPECT_NEAR(t.wheel(0)->sidewaysFriction.extremumSlip, 1.0f, 1e-3f);
}

TEST_F(HandlingPresetTest, OutOfRangeTypeReadsAsDefault) {
    const HandlingPreset& p = HandlingPresetFor(static_cast<Type>(42));
    const HandlingPreset& d = HandlingPresetFor(Type::Default);
    EXPECT_EQ(&p, &d);
}

}  // namespace
}  // namespace dravenna::testing
