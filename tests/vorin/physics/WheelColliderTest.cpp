// The wheel collider on the rig car: settling, driving, slips, braking and the friction curve.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PhysicsTestFixture.h"
#include "content/testrig/RigCar.h"
#include "content/testrig/RigGrounds.h"
#include "support/FreshWorld.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/SprungMass.h"

using namespace vorin;
using namespace dravenna;

namespace {

// Puts the car in motion at `speed` m/s along its forward axis with the wheels already rolling.
void Launch(const RigCar& car, float speed) {
    car.body->SetVelocity(car.body->rotation() * Vector3(0, 0, speed));
}

// One case of a table: a fresh world and clock, flat ground and the rig car standing at rest height.
RigCar RigCarOnFreshFlatGround() {
    dravenna::testing::FreshWorld();
    Time::Reset();
    BuildFlatGround();
    return BuildRigCar({0, RigCarRestHeight(), 0});
}

float MaxAbsSideSlip(const RigCar& car, int first, int last) {
    float m = 0;
    for (int i = first; i <= last; ++i) {
        WheelHit h;
        if (car.wheels[static_cast<size_t>(i)]->GetGroundHit(h)) m = std::max(m, std::fabs(h.sidewaysSlip));
    }
    return m;
}

}  // namespace

using WheelColliderTest = PhysicsTest;

TEST_F(WheelColliderTest, SettlesWithoutCreeping) {
    struct Case {
        const char* name;
        float grade;   // %
        float brake;   // N m per wheel
    } cases[] = {{"flat, no brake", 0, 0}, {"flat, braked", 0, 1000}, {"10% slope, braked", 10, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Time::Reset();
        Quaternion rot = Quaternion::identity();
        if (c.grade > 0) {
            BuildSlopeGround(c.grade);
            rot = Quaternion::Euler(-std::atan(c.grade / 100.0f) * Mathf::Rad2Deg, 0, 0);
        } else {
            BuildFlatGround();
        }
        // Placed 2 cm above its rest height, as a spawned car is.
        RigCar car = BuildRigCar(rot * Vector3(0, RigCarRestHeight() + 0.02f, 0), rot);
        car.Brake(c.brake);
        Seconds(2.0f);
        EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
        // It stays put afterwards: no creep, no jitter in the wheels.
        Vector3 start = car.body->position();
        float maxSpeed = 0, maxRpm = 0;
        for (int i = 0; i < 100; ++i) {
            Steps(1);
            maxSpeed = std::max(maxSpeed, car.body->velocity().magnitude());
            for (WheelCollider* w : car.wheels) maxRpm = std::max(maxRpm, std::fabs(w->rpm()));
        }
        EXPECT_LT(maxSpeed, 0.01f);
        EXPECT_LT(Vector3::Distance(car.body->position(), start), 0.005f);
        EXPECT_LT(maxRpm, 0.1f);
        for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
    }
}

TEST_F(WheelColliderTest, ThrottleAccelerates) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    Seconds(0.5f);
    car.Drive(1250);  // half of a 2,500 N m engine per rear wheel
    float last = car.ForwardSpeed();
    for (int second = 0; second < 3; ++second) {
        Seconds(1.0f);
        float now = car.ForwardSpeed();
        EXPECT_GT(now, last + 2.0f) << "second " << second;  // at least 2 m/s^2
        last = now;
    }
    WheelHit rear;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(rear));
    EXPECT_GT(rear.forwardSlip, 0.0f);  // a driven tyre turns faster than the road passes
    // It drives straight.
    EXPECT_LT(std::fabs(car.body->position().x), 0.05f);
}

TEST_F(WheelColliderTest, StraightAt20MetresPerSecondHasSmallSideSlip) {
    struct Case {
        const char* name;
        bool bumpy;
    } cases[] = {{"flat", false}, {"bumpy", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Time::Reset();
        if (c.bumpy) {
            BuildBumpyGround(300.0f);
        } else {
            BuildFlatGround();
        }
        RigCar car = BuildRigCar({0, RigCarRestHeight() + 0.06f, -120});
        Seconds(0.5f);
        Launch(car, 20);
        car.Drive(150);  // about what holds 20 m/s against the drag
        float worst = 0;
        for (int i = 0; i < 300; ++i) {
            Steps(1);
            if (i > 25) worst = std::max(worst, MaxAbsSideSlip(car, 0, 3));
        }
        EXPECT_LT(worst, 0.05f);
        EXPECT_GT(car.ForwardSpeed(), 17.0f);
    }
}

TEST_F(WheelColliderTest, HandbrakeTurnSlidesTheRear) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    Seconds(0.5f);
    Launch(car, 20);
    Seconds(0.2f);
    car.Steer(30);
    car.Handbrake(4000);
    float peakRear = 0, peakFront = 0;
    for (int i = 0; i < 40; ++i) {  // 0.8 s
        Steps(1);
        peakRear = std::max(peakRear, MaxAbsSideSlip(car, 2, 3));
        peakFront = std::max(peakFront, MaxAbsSideSlip(car, 0, 1));
    }
    std::printf("[ handling ] handbrake turn at 20 m/s: peak rear side slip %.3f rad, front %.3f rad\n", peakRear,
                peakFront);
    EXPECT_GT(peakRear, 0.25f);
    // Locked rear wheels report a forward slip of about -1.
    WheelHit rear;
    ASSERT_TRUE(car.wheels[2]->GetGroundHit(rear));
    EXPECT_LT(rear.forwardSlip, -0.5f);
    EXPECT_EQ(car.wheels[2]->rpm(), 0.0f);
    // Still upright.
    EXPECT_GT((car.body->rotation() * Vector3::up()).y, 0.9f);
}

TEST_F(WheelColliderTest, BrakingFrom100KmhStopsWithinRange) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), -200});
    Seconds(0.5f);
    Launch(car, 100.0f / 3.6f);
    Steps(1);
    car.Brake(1000);
    Vector3 start = car.body->position();
    int steps = 0;
    while (car.ForwardSpeed() > 0.05f && steps < 1000) {
        Steps(1);
        ++steps;
    }
    float distance = Vector3::Distance(car.body->position(), start);
    std::printf("[ handling ] 100 km/h to 0 with 1,000 N m per wheel: %.1f m in %.2f s\n", distance, steps * 0.02f);
    // 4 x 1,000 N m / 0.35 m = 11.4 kN on 1,200 kg: about 9.5 m/s^2, so about 40 m.
    EXPECT_GE(distance, 35.0f);
    EXPECT_LE(distance, 55.0f);
    // Stopped means stopped: it does not roll on afterwards.
    Seconds(1.0f);
    EXPECT_LT(car.body->velocity().magnitude(), 0.01f);
}

TEST_F(WheelColliderTest, SlipSignsFollowTheMotion) {
    struct Case {
        const char* name;
        Vector3 velocity;     // body frame, m/s
        float motor, brake;   // rear wheel torques, N m
        float forwardSign;    // expected sign of the rear forward slip (0: |slip| small)
        float sideSign;       // expected sign of the side slip
    } cases[] = {
        {"spinning up from rest", {0, 0, 0}, 2000, 0, +1, 0},
        {"locked while rolling forward", {0, 0, 15}, 0, 4000, -1, 0},
        {"sliding to the right", {3, 0, 10}, 0, 0, 0, +1},
        {"sliding to the left", {-3, 0, 10}, 0, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigCar car = RigCarOnFreshFlatGround();
        Seconds(0.3f);
        car.body->SetVelocity(c.velocity);
        // Rolling wheels match the road, so only the tested motion makes slip.
        car.Drive(c.motor);
        car.Handbrake(c.brake);
        Steps(3);
        WheelHit h;
        ASSERT_TRUE(car.wheels[2]->GetGroundHit(h));
        if (c.forwardSign != 0) {
            EXPECT_GT(h.forwardSlip * c.forwardSign, 0.2f) << h.forwardSlip;
        }
        if (c.sideSign != 0) {
            EXPECT_GT(h.sidewaysSlip * c.sideSign, 0.1f) << h.sidewaysSlip;
            // atan(vLat / (|vLong| + 1)): 3 m/s sideways at 10 m/s is about 0.27 rad.
            EXPECT_NEAR(std::fabs(h.sidewaysSlip), std::atan(3.0f / 11.0f), 0.06f);
        }
        EXPECT_NEAR(Vector3::Dot(h.sidewaysDir, Vector3::right()), 1.0f, 1e-3f);
        EXPECT_NEAR(Vector3::Dot(h.forwardDir, Vector3::forward()), 1.0f, 1e-3f);
    }
}

TEST_F(WheelColliderTest, SideSlipForcePushesAgainstTheSlide) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    Seconds(0.3f);
    car.body->SetVelocity({3, 0, 10});
    Steps(5);
    EXPECT_LT(car.body->velocity().x, 3.0f - 1.0f);  // the tyres take the sideways speed out
}

TEST_F(WheelColliderTest, RpmIsSpinRateInRevolutionsPerMinute) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    Seconds(0.3f);
    Launch(car, 10);
    Seconds(1.0f);
    for (WheelCollider* w : car.wheels) {
        EXPECT_FLOAT_EQ(w->rpm(), w->angularVelocity() * 60.0f / (2.0f * Mathf::PI));
        // Free rolling at v: w = v / r.
        float expected = car.ForwardSpeed() / 0.35f * 60.0f / (2.0f * Mathf::PI);
        EXPECT_NEAR(w->rpm(), expected, 0.02f * expected);
    }
}

TEST_F(WheelColliderTest, NoGroundHitInTheAir) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, 5.0f, 0});
    for (int i = 0; i < 10; ++i) {
        Steps(1);
        for (WheelCollider* w : car.wheels) {
            WheelHit h;
            h.force = -1;
            EXPECT_FALSE(w->GetGroundHit(h));
            EXPECT_FALSE(w->isGrounded());
            EXPECT_EQ(h.force, -1);  // untouched
        }
    }
    // A spinning wheel in the air keeps spinning against its damping only.
    car.Drive(100);
    Steps(10);
    EXPECT_GT(car.wheels[2]->rpm(), 10.0f);
    Seconds(2.0f);
    WheelHit h;
    EXPECT_TRUE(car.wheels[0]->GetGroundHit(h));
    EXPECT_NEAR(h.normal.y, 1.0f, 1e-4f);
    EXPECT_GT(h.force, 0.0f);
}

TEST_F(WheelColliderTest, BrakeHoldsAStoppedWheelInTheAirOnlyWhileStronger) {
    // A braked wheel at rest against its motor: it must turn exactly like an unbraked wheel
    // driven by the torque left over, and stay still while the brake is the stronger.
    struct Case {
        const char* name;
        float motor, brake;  // N m on the braked wheel
        float leftOver;      // N m on the unbraked twin
    } cases[] = {
        {"motor beats the brake", 300, 100, 200},
        {"reverse motor beats the brake", -300, 100, -200},
        {"brake holds the motor", 80, 100, 0},
        {"brake holds the reverse motor", -80, 100, 0},
        {"brake equal to the motor holds", 100, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dravenna::testing::FreshWorld();
        Time::Reset();
        RigCar car = BuildRigCar({0, 50.0f, 0});  // no ground: the wheels stay in the air
        Steps(1);
        WheelCollider* braked = car.wheels[0];
        WheelCollider* twin = car.wheels[1];
        ASSERT_EQ(braked->angularVelocity(), 0.0f);
        ASSERT_EQ(twin->angularVelocity(), 0.0f);
        braked->motorTorque = c.motor;
        braked->brakeTorque = c.brake;
        twin->motorTorque = c.leftOver;
        for (int i = 0; i < 10; ++i) {
            Steps(1);
            ASSERT_FALSE(braked->isGrounded());
            EXPECT_FLOAT_EQ(braked->angularVelocity(), twin->angularVelocity()) << "step " << i;
        }
        if (c.leftOver == 0) EXPECT_EQ(braked->angularVelocity(), 0.0f);
        else EXPECT_GT(braked->angularVelocity() * c.leftOver, 1.0f);  // turning the motor's way
    }
}

TEST_F(WheelColliderTest, WorldPoseFollowsSuspensionAndSteer) {
    BuildFlatGround();
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    car.Steer(20);
    Seconds(1.0f);
    Vector3 p;
    Quaternion q;
    car.wheels[0]->GetWorldPose(p, q);
    EXPECT_NEAR(p.y, 0.35f, 0.01f);  // the wheel centre sits a radius above the road
    EXPECT_NEAR(p.x, -0.8f, 0.01f);
    EXPECT_NEAR(Vector3::Angle(q * Vector3::forward(), Vector3::forward()), 20.0f, 0.5f);
}

TEST_F(WheelColliderTest, WheelsMovedOnTheBodyBetweenStepsCarryItThere) {
    // Each case lowers all four wheels 5 cm relative to the body once the car has settled: the
    // body then settles 5 cm higher.
    struct Case {
        const char* name;
        void (*lower)(WheelCollider& w);
    } cases[] = {
        {"the wheel's object", [](WheelCollider& w) {
             Vector3 p = w.transform()->localPosition();
             w.transform()->SetLocalPosition({p.x, p.y - 0.05f, p.z});
         }},
        {"the wheel's centre", [](WheelCollider& w) { w.center = w.center - Vector3(0, 0.05f, 0); }},
        {"a parent between wheel and body", [](WheelCollider& w) {
             Transform* root = w.transform()->parent();
             GameObject* mount = GameObject::Create("Mount", root);
             mount->transform()->SetLocalPosition({0, -0.05f, 0});
             w.transform()->SetParent(mount->transform(), false);
         }},
        {"a parent between wheel and body, moved after a step kept the wheel under it", [](WheelCollider& w) {
             Transform* root = w.transform()->parent();
             GameObject* mount = GameObject::Create("Mount", root);
             w.transform()->SetParent(mount->transform(), false);
             World::Get().Frame(0.02f);
             mount->transform()->SetLocalPosition({0, -0.05f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigCar car = RigCarOnFreshFlatGround();
        Seconds(1.5f);
        const float before = car.body->position().y;
        for (WheelCollider* w : car.wheels) c.lower(*w);
        Seconds(1.5f);
        EXPECT_NEAR(car.body->position().y - before, 0.05f, 0.005f);
        Vector3 p;
        Quaternion q;
        car.wheels[0]->GetWorldPose(p, q);
        EXPECT_NEAR(p.y, 0.35f, 0.01f);  // still a radius above the road
    }
}

TEST_F(WheelColliderTest, WheelForcesReachTheBodyUnderneath) {
    // The car stands on a floating platform with no gravity of its own: only the car's wheels
    // push it down.
    GameObject* platform = GameObject::Create("Platform");
    platform->transform()->SetPosition({0, -0.5f, 0});
    platform->AddComponent<BoxCollider>()->size = {10, 1, 10};
    auto* deck = platform->AddComponent<Rigidbody>();
    deck->mass = 5000;
    deck->useGravity = false;
    RigCar car = BuildRigCar({0, RigCarRestHeight(), 0});
    Steps(5);
    WheelHit h;
    ASSERT_TRUE(car.wheels[0]->GetGroundHit(h));
    EXPECT_EQ(h.collider, platform->GetComponent<Collider>());
    EXPECT_LT(deck->velocity().y, -0.05f);
    // Momentum is shared: the pair falls together under the car's weight alone.
    float momentum = deck->velocity().y * 5000 + car.body->velocity().y * 1200;
    EXPECT_NEAR(momentum, -1200 * 9.81f * 0.1f, 0.15f * 1200 * 9.81f * 0.1f);
}

TEST(WheelFrictionCurve, EvaluatesTheCubicAndHermitePieces) {
    // The Default preset's forward curve with stiffness 1.
    WheelFrictionCurve c{0.4f, 1.0f, 0.8f, 0.75f, 1.0f};
    struct Case {
        float slip, value;
    } cases[] = {
        {0.0f, 0.0f},
        {0.2f, 0.625f},    // a = 0.5: -0.125 + 0.25 + 0.5
        {0.4f, 1.0f},      // the extremum
        {0.6f, 0.875f},    // a = 0.5: 1 - 0.25 x (0.75 - 0.25)
        {0.8f, 0.75f},     // the asymptote
        {3.0f, 0.75f},
        {-0.2f, -0.625f},  // odd in the slip
        {-3.0f, -0.75f},
    };
    for (auto k : cases) EXPECT_NEAR(c.Evaluate(k.slip), k.value, 1e-5f) << k.slip;
    c.stiffness = 2.0f;
    EXPECT_NEAR(c.Evaluate(0.2f), 1.25f, 1e-5f);
    EXPECT_NEAR(c.Peak(), 2.0f, 1e-6f);
    // The slope used by the wheel spin matches a finite difference.
    for (float s : {0.1f, 0.3f, 0.5f, 0.7f}) EXPECT_NEAR(c.Slope(s), (c.Evaluate(s + 1e-3f) - c.Evaluate(s - 1e-3f)) / 2e-3f, 2e-2f);
}

TEST(SprungMass, SharesSumToTheMassAndBalanceAboutTheCentreOfMass) {
    struct Case {
        const char* name;
        std::vector<Vector3> offsets;
    } cases[] = {
        {"symmetric four", {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}}},
        {"centre of mass forward", {{-0.8f, 0, 1.0f}, {0.8f, 0, 1.0f}, {-0.8f, 0, -1.6f}, {0.8f, 0, -1.6f}}},
        {"three wheels", {{0, 0, 1.2f}, {-0.7f, 0, -0.8f}, {0.7f, 0, -0.8f}}},
        {"six wheels", {{-1, 0, 2}, {1, 0, 2}, {-1, 0, -1}, {1, 0, -1}, {-1, 0, -2}, {1, 0, -2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> m = ComputeSprungMasses(c.offsets, 1200.0f);
        ASSERT_EQ(m.size(), c.offsets.size());
        float sum = 0;
        Vector3 moment;
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_GE(m[i], 0.0f);
            sum += m[i];
            moment += c.offsets[i] * m[i];
        }
        EXPECT_NEAR(sum, 1200.0f, 1e-2f);
        EXPECT_NEAR(moment.x, 0.0f, 1e-2f);
        EXPECT_NEAR(moment.z, 0.0f, 1e-2f);
    }
    // The heavier axle is the one nearer the centre of mass: 1.6 / 2.6 of the mass on the front.
    std::vector<float> m = ComputeSprungMasses({{-0.8f, 0, 1.0f}, {0.8f, 0, 1.0f}, {-0.8f, 0, -1.6f}, {0.8f, 0, -1.6f}}, 1200.0f);
    EXPECT_NEAR(m[0] + m[1], 1200.0f * 1.6f / 2.6f, 0.1f);
}
