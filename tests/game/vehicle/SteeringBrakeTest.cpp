// Steer angle by speed, the brake torque per key and type, the anti-lock brake and the burnout.
#include <cmath>
#include <vector>

#include "VehicleTestScene.h"
#include "vorin/core/Mathf.h"

namespace dravenna::testing {
namespace {

using Type = VehicleController::ControllerType;
using vorin::Vector3;

// Fixture for direct calls: it leaves a starter car that has run one frame on asphalt and is then
// disabled, so a test can write the input fields, call Steer, Brake, Stabilizer or SpinBrake
// itself and read the wheels with no frame in between. Tests that need the car to run by itself
// enable it again.
class SteeringBrakeTest : public VehicleWorldTest {
protected:
    TestCar t;
    void SetUp() override {
        VehicleWorldTest::SetUp();
        BuildAsphalt();
        t = SpawnStarterCar();
        RunFrames(1);
        t.car->SetEnabled(false);  // the steps below are driven one by one
    }
};

TEST_F(SteeringBrakeTest, SteerAngleNarrowsWithSpeed) {
    struct Case {
        float speed;  // m/s
        float steerInput, driftAngle;
        float expected;  // deg at the front wheels
    };
    // Default preset: 40 deg at rest, 10 deg from 33.3 m/s (sensitivity 100 / 3).
    const std::vector<Case> cases = {
        {0.0f, 1.0f, 0.0f, 40.0f},      {0.0f, -0.5f, 0.0f, -20.0f},  {100.0f / 6.0f, 1.0f, 0.0f, 25.0f},
        {100.0f / 3.0f, 1.0f, 0.0f, 10.0f}, {50.0f, -1.0f, 0.0f, -10.0f}, {0.0f, 0.5f, 0.25f, 30.0f},
    };
    // At full input the expected angle falls in a straight line from 40 to 10 degrees and then
    // stays there: at 16.7 m/s, half of 33.3, it is 40 - 0.5 x 30 = 25, and at 50 m/s still 10.
    // The drift angle adds to the input, so 0.5 and 0.25 at rest give 0.75 x 40 = 30.
    for (const Case& c : cases) {
        // No frame runs before Steer, so the angle has to follow the body's current velocity and
        // not a speed stored in an earlier frame.
        t.body->SetVelocity({0.0f, 0.0f, c.speed});
        t.car->steerInput = c.steerInput;
        t.car->driftAngle = c.driftAngle;
        t.car->Steer();
        EXPECT_NEAR(t.wheel(0)->steerAngle, c.expected, 1e-3f) << c.speed;
        EXPECT_NEAR(t.wheel(1)->steerAngle, c.expected, 1e-3f) << c.speed;
        EXPECT_FLOAT_EQ(t.wheel(2)->steerAngle, 0.0f);
    }
    // The cabin wheel turns 3.5 times the road angle the other way round its axis.
    t.body->SetVelocity({});
    t.car->steerInput = 0.5f;
    t.car->driftAngle = 0.0f;
    t.car->Steer();
    // Half input at rest is 20 degrees on the road and so -70 at the cabin wheel. Euler angles may
    // read that as 290, and taking 360 off anything above 180 brings the sign back.
    const float z = t.car->steeringWheel->localEulerAngles().z;
    EXPECT_NEAR(z > 180.0f ? z - 360.0f : z, -3.5f * 0.5f * 40.0f, 1e-2f);
}

TEST_F(SteeringBrakeTest, BrakeTorquePerKeyAndType) {
    struct Case {
        const char* name;
        Type type;
        bool handbrake, brake, changingGear, reverseBrake, automaticGear;
        float motorInput;
        float expected;  // N m on every wheel, brakeTorque 4000
    };
    // The rows also fix which input wins. The handbrake overrides the foot brake, as the Classic
    // row holds both and still expects 4000 / 4. A gear change removes the roll brake but not the
    // brake from a pulled-back throttle.
    const std::vector<Case> cases = {
        {"handbrake", Type::Default, true, false, false, false, true, 1.0f, 4000.0f},
        {"Classic handbrake is a quarter", Type::Classic, true, true, false, false, true, 0.0f, 1000.0f},
        {"rolling without input", Type::Default, false, false, false, false, true, 0.0f, 4000.0f / 35.0f},
        {"Classic rolling", Type::Classic, false, false, false, false, true, 0.0f, 4000.0f / 75.0f},
        {"no roll brake during a gear change", Type::Default, false, false, true, false, true, 0.0f, 0.0f},
        {"throttle, no brake", Type::Drift, false, false, false, false, true, 0.4f, 0.0f},
        {"foot brake", Type::Simulator, false, true, false, false, true, 0.0f, 4000.0f / 3.0f},
        {"foot brake while reversing, manual box", Type::Default, false, true, false, false, false, -1.0f, 4000.0f / 3.0f},
        {"foot brake while reversing, automatic box", Type::Default, false, true, false, false, true, -1.0f, 4000.0f / 3.0f},
        {"throttle pulled back while rolling forward", Type::Default, false, false, false, true, true, 0.0f, 4000.0f / 3.0f},
        {"... also in a gear change", Type::Default, false, false, true, true, false, 0.0f, 4000.0f / 3.0f},
    };
    // One car serves all the rows, so each row writes all of its inputs; a flag left from the row
    // before would change the torque.
    for (const Case& c : cases) {
        t.car->controllerType = c.type;
        t.car->handbrakeKey = c.handbrake;
        t.car->brakeKey = c.brake;
        t.car->changingGear = c.changingGear;
        t.car->reverseBrake = c.reverseBrake;
        t.car->automaticGear = c.automaticGear;
        t.car->motorInput = c.motorInput;
        t.car->Brake();
        for (size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(t.wheel(i)->brakeTorque, c.expected) << c.name << " wheel " << i;
    }
}

TEST_F(SteeringBrakeTest, AntiLockBrakeCutsOnlyTheFullHandbrake) {
    // A car sliding at 15 m/s with its wheels turning: hard handbrake makes the rear slip.
    t.car->SetEnabled(true);
    t.car->canControl = true;
    t.car->controllerType = Type::Simulator;  // anti-lock on
    RunFrames(2);
    t.body->SetVelocity({0.0f, 0.0f, 15.0f});
    RunFrames(10);
    t.car->SetEnabled(false);
    t.car->CarHit();
    t.car->handbrakeKey = true;
    t.car->brakeKey = false;
    for (int i = 0; i < 3; ++i) vorin::World::Get().Frame(0.02f);  // let the wheels lock
    // The handbrake pass comes first, then the foot brake pass with the same car and slip
    // thresholds, where no wheel may lose torque.
    for (const auto& footBrake : {false, true}) {
        t.car->handbrakeKey = !footBrake;
        t.car->brakeKey = footBrake;
        // Brake sets the torque anew in each pass, so a value halved in the first pass is not the
        // starting point of the second.
        t.car->Brake();
        t.car->isGround = true;
        std::vector<float> before;
        for (size_t i = 0; i < 4; ++i) before.push_back(t.wheel(i)->brakeTorque);
        // With the four other aids off, a change in brake torque across Stabilizer can be put down
        // to the anti-lock brake.
        t.car->setElectronicStability = false;
        t.car->setSteerHelper = false;
        t.car->setTractionHelper = false;
        t.car->setDriftHelper = false;
        t.car->Stabilizer();
        for (size_t i = 0; i < 4; ++i) {
            vorin::WheelHit hit;
            t.wheel(i)->GetGroundHit(hit);
            // Converts rpm to rad/s; the 0.5 limit is about 4.8 rpm. A wheel slower than that
            // counts as locked and is expected to keep its full torque, even when it slips.
            const bool turning = std::fabs(t.wheel(i)->rpm() * 2.0f * 3.14159265f / 60.0f) > 0.5f;
            const bool slipping = std::fabs(hit.forwardSlip) > 0.25f || std::fabs(hit.sidewaysSlip) > 0.25f;
            const bool cut = !footBrake && turning && slipping;
            EXPECT_FLOAT_EQ(t.wheel(i)->brakeTorque, cut ? before[i] * 0.5f : before[i]) << footBrake << " " << i;
        }
    }
}

TEST_F(SteeringBrakeTest, BurnoutStartsByKeyOrHandbrakeAndThrottleOutsideTheAutomaticScheme) {
    struct Case {
        MainManager::ControllerType scheme;
        bool burnout, handbrake, canControl, moving;
        float motorInput;
        bool expected;
    };
    using S = MainManager::ControllerType;
    // Every row that expects a burnout has the engine on and the car at rest. The burnout key then
    // works in the Automatic scheme too, while handbrake with throttle does not; half throttle is
    // enough elsewhere, but the handbrake alone is not.
    const std::vector<Case> cases = {
        {S::Buttons, true, false, true, false, 0.0f, true},
        {S::Automatic, true, false, true, false, 0.0f, true},
        {S::Buttons, false, true, true, false, 1.0f, true},
        {S::Steering, false, true, true, false, 0.5f, true},
        {S::Automatic, false, true, true, false, 1.0f, false},
        {S::Buttons, false, true, true, false, 0.0f, false},
        {S::Buttons, true, false, false, false, 0.0f, false},  // engine off
        {S::Buttons, true, false, true, true, 0.0f, false},    // already rolling
    };
    for (const Case& c : cases) {
        t.manager->ControllerChoise = c.scheme;
        t.car->burnoutKey = c.burnout;
        t.car->handbrakeKey = c.handbrake;
        t.car->canControl = c.canControl;
        t.car->isMoving = c.moving;
        t.car->motorInput = c.motorInput;
        // Clears the spin speed so that a burnout started by one row cannot carry over into the
        // next.
        t.car->currentSpinSpeed = 0.0f;
        t.car->SpinBrake();
        EXPECT_EQ(t.car->spinNeutral, c.expected) << static_cast<int>(c.scheme) << c.burnout << c.handbrake;
    }
}

TEST_F(SteeringBrakeTest, BurnoutTurnsTheCarAboutAPointAheadOfIt) {
    t.car->SetEnabled(true);
    t.car->canControl = true;
    // Here the inputs go in as manager commands and the enabled car picks them up in its own
    // frames, unlike the tests that write the car's fields.
    t.manager->GetKey("Burnout Active");
    t.manager->GetAxis("Right Active");
    const float startYaw = t.root->transform()->eulerAngles().y;
    RunSeconds(2.0f);
    EXPECT_TRUE(t.car->spinNeutral);
    // Full right steer aims the spin at 50 deg/s plus a small wobble.
    EXPECT_GT(t.car->currentSpinSpeed, 40.0f);
    // DeltaAngle gives the signed shortest turn, so passing 360 does no harm: from 350 to 60 is
    // +70. Two seconds at 50 deg/s make about 100 degrees, well short of the 180 where the sign
    // would flip.
    const float turned = vorin::Mathf::DeltaAngle(startYaw, t.root->transform()->eulerAngles().y);
    EXPECT_GT(turned, 30.0f);
    // Only the burnout is released and the right steer gets no such command, so the spin has to
    // die down because the burnout ended.
    t.manager->GetKey("Burnout Inactive");
    RunSeconds(2.0f);
    EXPECT_FALSE(t.car->spinNeutral);
    EXPECT_LT(std::fabs(t.car->currentSpinSpeed), 1.0f);
}

}  // namespace
}  // namespace dravenna::testing
