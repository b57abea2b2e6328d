// The gear table, the speed-banded shifts, ignition with its delayed start and the differential.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VehicleTestScene.h"
#include "vorin/core/Log.h"
#include "support/FreshWorld.h"

namespace dravenna::testing {
namespace {

using vorin::Vector3;

class GearboxTest : public VehicleWorldTest {};

TEST_F(GearboxTest, GearBandsRiseToTheTopSpeedAndTheirSharesStayInRange) {
    struct Case {
        int gears;
        float maxSpeed;
    };
    const std::vector<Case> cases = {{5, 180.0f}, {4, 200.0f}, {6, 150.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gears);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar();
        t.car->totalGears = c.gears;
        t.car->maxSpeed = c.maxSpeed;
        RunFrames(1);
        const std::vector<float>& up = t.car->gearSpeed;
        const std::vector<float>& down = t.car->gearMinSpeed;
        ASSERT_EQ(up.size(), static_cast<size_t>(c.gears) + 1);
        ASSERT_EQ(down.size(), up.size());
        ASSERT_EQ(t.car->speedFactors.size(), up.size());
        EXPECT_FLOAT_EQ(up.front(), 0.0f);
        // The last band ends at the template's top speed; the car's own top sits 10 above it.
        EXPECT_FLOAT_EQ(up.back(), c.maxSpeed);
        EXPECT_FLOAT_EQ(t.car->maxSpeed, c.maxSpeed + 10.0f);
        for (size_t i = 1; i < up.size(); ++i) {
            EXPECT_GT(up[i], up[i - 1]) << i;  // every band starts where the last one ended, higher
            // A gear shifts down below where it was shifted into, so the box does not hunt.
            EXPECT_LT(down[i], up[i]) << i;
            EXPECT_GT(down[i], down[i - 1]) << i;
            // The engine note per unit of speed falls gear by gear, and stays a share.
            EXPECT_LT(t.car->speedFactors[i], t.car->speedFactors[i - 1]) << i;
            EXPECT_GT(t.car->speedFactors[i], 0.0f) << i;
            EXPECT_LE(t.car->speedFactors[i - 1], 1.0f) << i;
        }
        // Lower gears pull harder: the torque divisor starts at 1 and rises with the gear.
        EXPECT_FLOAT_EQ(t.car->gearTorqueCurve.Evaluate(0), 1.0f);
        for (int g = 1; g < c.gears; ++g)
            EXPECT_GT(t.car->gearTorqueCurve.Evaluate(static_cast<float>(g)), t.car->gearTorqueCurve.Evaluate(static_cast<float>(g - 1))) << g;
    }
}

TEST_F(GearboxTest, BoostPushesOncePerDrivenWheel) {
    // The boost is a plain 8,000 N along the car for each driven wheel on the ground: two on the
    // front- or rear-driven car, four on the four-wheel-driven one.
    using Drive = VehicleController::DriveType;
    struct Case {
        Drive drive;
        float driven;
    };
    for (const Case& c : {Case{Drive::RearWheelDrive, 2}, Case{Drive::FrontWheelDrive, 2}, Case{Drive::FourWheelDrive, 4}}) {
        SCOPED_TRACE(static_cast<int>(c.drive));
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        TestCar t = SpawnStarterCar();
        RunSeconds(1.0f);
        t.car->SetEnabled(false);
        t.car->driveType = c.drive;
        t.car->canControl = true;
        t.car->isGround = true;
        t.car->motorInput = 1.0f;
        auto engineStep = [&](bool boost) {
            t.car->boostKey = boost;
            const Vector3 before = t.body->pendingAcceleration();
            t.car->Engine();
            return t.body->pendingAcceleration() - before;
        };
        const Vector3 plain = engineStep(false);
        const Vector3 boosted = engineStep(true);
        const Vector3 extra = boosted - plain;
        const Vector3 expected = t.root->transform()->forward() * (8000.0f * c.driven / t.body->mass);
        EXPECT_NEAR(extra.x, expected.x, 1e-3f);
        EXPECT_NEAR(extra.y, expected.y, 1e-3f);
        EXPECT_NEAR(extra.z, expected.z, 1e-3f);
        // Off the ground there is no boost.
        t.car->isGround = false;
        const Vector3 airborne = engineStep(true) - engineStep(false);
        EXPECT_NEAR(airborne.magnitude(), 0.0f, 1e-5f);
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

TEST_F(GearboxTest, DifferentialLetsTheFasterWheelKeepItsShare) {
    struct Case {
        const char* name;
        float leftTorque, rightTorque;  // N m spun up on the lifted rear wheels
        int faster;                     // 0 left, 1 right, -1 neither by more than 5 rpm
    };
    const std::vector<Case> cases = {
        {"both at rest", 0.0f, 0.0f, -1},
        {"left faster", 200.0f, 20.0f, 0},
        {"right faster", 20.0f, 200.0f, 1},
        {"nearly equal", 100.0f, 101.0f, -1},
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
        const float left = t.car->differantialRatioLeft, right = t.car->differantialRatioRight;
        EXPECT_GE(left, 0.0f);
        EXPECT_LE(left, 1.0f);
        EXPECT_GE(right, 0.0f);
        EXPECT_LE(right, 1.0f);
        // The difference is right minus left, signed, and never beyond 50 rpm.
        const float gap = std::fabs(t.wheel(3)->rpm()) - std::fabs(t.wheel(2)->rpm());
        EXPECT_EQ(t.car->differantialDifference > 0.0f, gap > 0.0f);
        EXPECT_LE(std::fabs(t.car->differantialDifference), 50.0f);
        if (c.faster < 0) {
            // Within 5 rpm (or at rest) both wheels keep the whole share.
            EXPECT_FLOAT_EQ(left, 1.0f);
            EXPECT_FLOAT_EQ(right, 1.0f);
        } else {
            // The faster wheel keeps its whole share; the slower loses some.
            EXPECT_FLOAT_EQ(c.faster == 0 ? left : right, 1.0f);
            EXPECT_LT(c.faster == 0 ? right : left, 1.0f);
        }
    }
}

TEST_F(GearboxTest, AWrongWheelLayoutIsNamedInTheLog) {
    std::vector<std::string> errors;
    const int id = vorin::Log::AddListener([&](const std::string& m, const std::string&, vorin::LogType type) {
        if (type == vorin::LogType::Error) errors.push_back(m);
    });
    struct Case {
        const char* name;
        std::function<void(VehicleController&)> breakIt;  // applied before the car's Start
        const char* fault;                                // part of the logged sentence; empty: none
    };
    const std::vector<Case> cases = {
        {"the starter car as built", [](VehicleController&) {}, ""},
        {"front wheels listed right first",
         [](VehicleController& v) {
             std::swap(v.allWheelColliders[0], v.allWheelColliders[1]);
             std::swap(v.frontWheelColliders[0], v.frontWheelColliders[1]);
         },
         "FL, FR, RL, RR order"},
        {"three wheels", [](VehicleController& v) { v.allWheelColliders.pop_back(); }, "3 wheels"},
        {"rear axle list swapped", [](VehicleController& v) { std::swap(v.rearWheelColliders[0], v.rearWheelColliders[1]); }, "axle lists"},
        {"no driven wheel", [](VehicleController& v) { v.rearWheelColliders.clear(); }, "no wheel is driven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        BuildAsphalt();
        errors.clear();
        TestCar t = SpawnStarterCar();
        c.breakIt(*t.car);
        RunFrames(2);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(errors.empty());
            EXPECT_TRUE(t.car->CheckWheelLayout());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("cannot drive as built"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
    }
    vorin::Log::RemoveListener(id);
}

}  // namespace
}  // namespace dravenna::testing
