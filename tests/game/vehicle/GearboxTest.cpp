// The gear table, the speed-banded shifts, ignition with its delayed start and the differential.
#include <cmath>
#include <vector>

#include "VehicleTestScene.h"
#include "support/FreshWorld.h"

namespace dravenna::testing {
namespace {

using vorin::Vector3;

class GearboxTest : public VehicleWorldTest {};

TEST_F(GearboxTest, GearTableFollowsGearsAndTopSpeed) {
    struct Case {
        int gears;
        float maxSpeed;
        std::vector<float> gearSpeed, gearMinSpeed;
        float finalMaxSpeed;
    };
    const std::vector<Case> cases = {
        // The template: 180 / 5 = 36 per gear; downshifts at three quarters of each band's start.
        {5, 180.0f, {0, 36, 72, 108, 144, 180}, {0, 27, 54, 81, 108, 135}, 190.0f},
        {4, 200.0f, {0, 50, 100, 150, 200}, {0, 37.5f, 75, 112.5f, 150}, 210.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gears);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar();
        t.car->totalGears = c.gears;
        t.car->maxSpeed = c.maxSpeed;
        RunFrames(1);
        ASSERT_EQ(t.car->gearSpeed.size(), c.gearSpeed.size());
        for (size_t i = 0; i < c.gearSpeed.size(); ++i) {
            EXPECT_FLOAT_EQ(t.car->gearSpeed[i], c.gearSpeed[i]) << i;
            EXPECT_FLOAT_EQ(t.car->gearMinSpeed[i], c.gearMinSpeed[i]) << i;
            EXPECT_FLOAT_EQ(t.car->speedFactors[i], 1.0f / (c.gearSpeed[i] + 1.0f)) << i;
        }
        EXPECT_FLOAT_EQ(t.car->maxSpeed, c.finalMaxSpeed);
        // The torque divisor: 1 + 0.4 per gear.
        EXPECT_FLOAT_EQ(t.car->gearTorqueCurve.Evaluate(0), 1.0f);
        EXPECT_FLOAT_EQ(t.car->gearTorqueCurve.Evaluate(3), 2.2f);
        EXPECT_FLOAT_EQ(t.car->gearTorqueCurve.Evaluate(5), 3.0f);
    }
}

TEST_F(GearboxTest, ShiftsBySpeedAfterAQuarterSecond) {
    struct Case {
        const char* name;
        int gear;
        float carSpeed;
        bool onGround;
        bool frontLeftBackward;
        int expectedGear;  // after the change (== gear when none starts)
    };
    const std::vector<Case> cases = {
        {"up above 36", 0, 36.5f, true, false, 1},
        {"no shift at exactly 36", 0, 36.0f, true, false, 0},
        {"up above 72", 1, 72.5f, true, false, 2},
        {"up above 108", 2, 108.5f, true, false, 3},
        {"up above 144", 3, 144.5f, true, false, 4},
        {"gear 4 is the last", 4, 185.0f, true, false, 4},
        {"coasting in 3 holds at 82", 3, 82.0f, true, false, 3},
        {"down at 81 from 3", 3, 81.0f, true, false, 2},
        {"down at 27 from 1", 1, 27.0f, true, false, 0},
        {"no shift in the air", 0, 60.0f, false, false, 0},
        {"no upshift while front-left spins backward", 0, 60.0f, true, true, 0},
        {"downshift still allowed with front-left backward", 2, 40.0f, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        // Lifted clear of the ground so a wheel can be spun freely.
        TestCar t = SpawnStarterCar({0.0f, 50.0f, 0.0f});
        RunFrames(1);
        t.body->useGravity = false;  // floats, so a wheel can be spun freely
        // The pipeline would recompute speed and contact; the shift logic is driven by hand.
        t.car->SetEnabled(false);
        if (c.frontLeftBackward) {
            t.wheel(0)->brakeTorque = 0.0f;  // the first frame's rolling brake
            t.wheel(0)->motorTorque = -300.0f;
            RunFrames(5);
            ASSERT_LT(t.wheel(0)->rpm(), 0.0f);
        }
        t.car->currentGear = c.gear;
        t.car->carSpeed = c.carSpeed;
        t.car->isGround = c.onGround;
        t.car->ShiftGears();
        const bool shifting = c.expectedGear != c.gear;
        EXPECT_EQ(t.car->changingGear, shifting);
        // The old gear stays in for the quarter second of the change.
        RunFrames(12);
        EXPECT_EQ(t.car->currentGear, c.gear);
        RunFrames(2);
        EXPECT_EQ(t.car->currentGear, c.expectedGear);
        EXPECT_FALSE(t.car->changingGear);
    }
}

TEST_F(GearboxTest, AcceleratingFromRestShiftsThroughTheGears) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    t.car->canControl = true;
    t.manager->GetAxis("Gas Active");
    std::vector<std::pair<int, float>> shifts;  // new gear, speed when it was asked for
    int gear = 0;
    bool wasChanging = false;
    float askedAt = 0;
    for (int i = 0; i < 3000 && gear < 4; ++i) {
        vorin::World::Get().Frame(0.02f);
        if (t.car->changingGear && !wasChanging) askedAt = t.car->carSpeed;
        wasChanging = t.car->changingGear;
        if (t.car->currentGear != gear) {
            gear = t.car->currentGear;
            shifts.push_back({gear, askedAt});
        }
    }
    ASSERT_EQ(shifts.size(), 4u);
    const float bands[4] = {36, 72, 108, 144};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shifts[i].first, static_cast<int>(i) + 1);
        // Asked for in the first frame above the band's top (one frame of acceleration later).
        EXPECT_GT(shifts[i].second, bands[i]);
        EXPECT_LT(shifts[i].second, bands[i] + 3.0f);
    }
}

TEST_F(GearboxTest, IgnitionStartsAfterOneSecondAndStopsAtOnce) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunFrames(5);
    ASSERT_FALSE(t.car->canControl);

    // Two presses within the second schedule two starts; the engine comes on once, a second after
    // the first, and the second start finds it already running.
    t.manager->GeyKeyInquiry("Ignition");
    RunFrames(1);
    EXPECT_FALSE(t.manager->ignition) << "one press acts once";
    RunSeconds(0.5f);
    t.manager->GeyKeyInquiry("Ignition");
    RunFrames(1);
    EXPECT_FALSE(t.car->canControl);
    RunSeconds(0.44f);
    EXPECT_FALSE(t.car->canControl);
    RunSeconds(0.1f);
    EXPECT_TRUE(t.car->canControl);
    RunSeconds(1.0f);
    EXPECT_TRUE(t.car->canControl);

    // Running: the next press switches it off in the same frame.
    t.manager->GeyKeyInquiry("Ignition");
    RunFrames(1);
    EXPECT_FALSE(t.car->canControl);
    RunSeconds(1.5f);
    EXPECT_FALSE(t.car->canControl);
}

TEST_F(GearboxTest, EngineOffLetsMotorTorqueDecay) {
    BuildAsphalt();
    TestCar t = SpawnStarterCar();
    RunFrames(1);
    t.wheel(2)->motorTorque = 1000.0f;
    RunFrames(1);  // one step: 1000 x (1 - 0.06)
    EXPECT_NEAR(t.wheel(2)->motorTorque, 940.0f, 1.0f);
    RunSeconds(3.0f);
    EXPECT_LT(t.wheel(2)->motorTorque, 1.0f);
}

TEST_F(GearboxTest, DifferentialSharesTorqueByRearWheelSpeed) {
    struct Case {
        const char* name;
        float leftTorque, rightTorque;  // N m spun up on the lifted rear wheels
    };
    const std::vector<Case> cases = {
        {"both at rest", 0.0f, 0.0f},
        {"left faster", 200.0f, 20.0f},
        {"right faster", 20.0f, 200.0f},
        {"nearly equal", 100.0f, 101.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        TestCar t = SpawnStarterCar({0.0f, 50.0f, 0.0f});
        RunFrames(1);
        t.body->useGravity = false;
        t.car->SetEnabled(false);
        for (size_t i = 0; i < 4; ++i) t.wheel(i)->brakeTorque = 0.0f;  // the first frame's rolling brake
        t.wheel(2)->motorTorque = c.leftTorque;
        t.wheel(3)->motorTorque = c.rightTorque;
        RunFrames(5);
        t.car->Differential();
        if (c.leftTorque != 0.0f) {
            ASSERT_GT(std::fabs(t.wheel(2)->rpm()), 0.0f) << "the wheel spins up";
        }
        const float l = std::fabs(t.wheel(2)->rpm()), r = std::fabs(t.wheel(3)->rpm());
        const float s = l + r;
        if (s == 0.0f) {
            EXPECT_FLOAT_EQ(t.car->differantialRatioLeft, 1.0f);
            EXPECT_FLOAT_EQ(t.car->differantialRatioRight, 1.0f);
            continue;
        }
        const float d = std::fmax(-50.0f, std::fmin(50.0f, r - l));
        EXPECT_FLOAT_EQ(t.car->differantialDifference, d);
        // The faster wheel keeps its whole share; the slower loses once the gap passes 5 rpm.
        const float slower = std::fmin(1.0f, (s + 5.0f - std::fabs(d)) / s);
        if (l > r) {
            EXPECT_FLOAT_EQ(t.car->differantialRatioLeft, 1.0f);
            EXPECT_NEAR(t.car->differantialRatioRight, slower, 1e-5f);
        } else {
            EXPECT_FLOAT_EQ(t.car->differantialRatioRight, 1.0f);
            EXPECT_NEAR(t.car->differantialRatioLeft, slower, 1e-5f);
        }
        if (std::fabs(d) > 5.0f) {
            EXPECT_LT(std::fmin(t.car->differantialRatioLeft, t.car->differantialRatioRight), 1.0f);
        }
    }
}

}  // namespace
}  // namespace dravenna::testing
