// What a drift player relies on, measured on the starter car as a player drives it: the foot brake
// stops and holds, a launch does not smoke through the gears, a parked car does not turn, landings
// keep the wheels on the road, a gentle throttle moves the car, the boost reserve does not depend on
// the frame rate, and a keyboard driver can hold a drift. One table, every figure printed.
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "HandlingMeasure.h"
#include "support/FreshWorld.h"
#include "content/scenes/TestGround.h"
#include "content/vehicles/StarterHatch.h"
#include "vorin/core/Mathf.h"

namespace dravenna::testing {
namespace {

using Type = VehicleController::ControllerType;
using vorin::Input;
using vorin::KeyCode;
using vorin::Vector3;

constexpr float kHundred = 100.0f / 3.6f;  // m/s

// The starter car on the long flat strip, engine running, driven from the keyboard.
TestCar KeyboardCar(Type type = Type::Default) {
    TestCar t = FreshRunningCar(type);
    t.manager->mobileController = false;
    return t;
}

void Hold(KeyCode key, bool down) { Input::SimulateKey(key, down); }

float ForwardSpeed(const TestCar& t) { return Vector3::Dot(t.body->velocity(), t.root->transform()->forward()); }

float Planar(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

float PlanarSpeed(const TestCar& t) { return Planar(t.body->velocity(), Vector3::zero()); }

// Full throttle with W until the car runs at `speed` m/s.
bool ThrottleTo(TestCar& t, float speed) {
    Hold(KeyCode::W, true);
    for (int i = 0; i < 1500; ++i) {
        RunFrames(1);
        if (TrueSpeed(t) >= speed) return true;
    }
    return false;
}

// Foot brake (left shift) from 100 km/h true; the metres to rest. With `fromThrottle` the brake
// goes on the moment the throttle comes off; otherwise the car first rolls at a steady 100.
// `heldDrift` gets how far the car moves in the 3 s after it stopped with the brake still held.
float BrakeFromHundred(bool automatic, bool fromThrottle, KeyCode key, float* heldDrift = nullptr) {
    TestCar t = KeyboardCar();
    t.car->automaticGear = automatic;
    if (!ThrottleTo(t, kHundred + (fromThrottle ? 0.0f : 0.7f))) return -1;
    Hold(KeyCode::W, false);
    for (int i = 0; i < 500 && !fromThrottle && TrueSpeed(t) > kHundred; ++i) RunFrames(1);
    Hold(key, true);
    const Vector3 start = t.body->position();
    float metres = -1;
    for (int i = 0; i < 1000 && metres < 0; ++i) {
        RunFrames(1);
        if (TrueSpeed(t) < 0.1f) metres = Planar(t.body->position(), start);
    }
    if (heldDrift) {
        const Vector3 stopped = t.body->position();
        RunSeconds(3.0f);
        *heldDrift = Planar(t.body->position(), stopped);
    }
    Hold(key, false);
    return metres;
}

// S at rest: reverse once the car has stood with S held on, or at a fresh press. Returns the
// backward speed (m/s) after the given seconds of S.
float ReverseAfter(bool brakeFirst, float seconds) {
    TestCar t = KeyboardCar();
    if (brakeFirst) {
        // Brake to rest with S and keep holding it.
        if (!ThrottleTo(t, 10.0f)) return -1;
        Hold(KeyCode::W, false);
        Hold(KeyCode::S, true);
        for (int i = 0; i < 500 && TrueSpeed(t) > 0.1f; ++i) RunFrames(1);
    } else {
        RunSeconds(1.0f);
        Hold(KeyCode::S, true);
    }
    RunSeconds(seconds);
    Hold(KeyCode::S, false);
    return -ForwardSpeed(t);
}

struct Launch {
    float zeroToHundred = -1;  // s to 100 km/h shown
    float smokeSeconds = 0;    // s of tyre smoke on a driven wheel after the first 0.5 s
    float spinExcess = -1e9f;  // m/s, worst driven-wheel surface speed above 1.5 x road + 5
};

Launch FullThrottleLaunch() {
    Launch r;
    TestCar t = KeyboardCar();
    Hold(KeyCode::W, true);
    for (int i = 1; i <= 500; ++i) {  // 10 s: through gears 1 to 3
        RunFrames(1);
        const float time = static_cast<float>(i) * kStep;
        if (r.zeroToHundred < 0 && t.car->carSpeed * 1.4f >= 100.0f) r.zeroToHundred = time;
        for (const auto& ref : t.car->rearWheelColliders) {
            if (time > 0.5f && ref->asphaltParticleEffect) {
                r.smokeSeconds += kStep;
                break;
            }
        }
        const float road = std::fabs(ForwardSpeed(t));
        for (size_t w = 2; w < 4; ++w) {
            const float surface = std::fabs(t.wheel(w)->angularVelocity() * t.wheel(w)->radius);
            r.spinExcess = std::fmax(r.spinExcess, surface - (1.5f * road + 5.0f));
        }
    }
    Hold(KeyCode::W, false);
    return r;
}

// Engine running, no throttle, D held for 10 s: degrees the car turned.
float YawAtRest() {
    TestCar t = KeyboardCar();
    RunSeconds(1.0f);
    const Vector3 before = t.root->transform()->forward();
    Hold(KeyCode::D, true);
    RunSeconds(10.0f);
    Hold(KeyCode::D, false);
    return Vector3::Angle(before, t.root->transform()->forward());
}

struct Landing {
    float takeOff = 0;            // m/s, ground speed leaving the lip
    int stepsWithoutGround = -1;  // frames a wheel is off the road, from its third frame after touchdown
    float sink = 0;               // m, deepest the body went below its rest height
    float travel = 0;             // m, the suspension travel it may use
    float speedLost = 0;          // m/s of ground speed over the 0.2 s after touchdown
    float meshUnderRoad = -1e9f;  // m, deepest a wheel mesh's rim went under the road (< 0: above it)
};

// Drives the car off the kicker ramp or a 0.5 m deck at `speed` m/s and follows the landing on
// flat ground at y = 0.
Landing MeasureLanding(bool kicker, float speed) {
    FreshWorld();
    vorin::Time::Reset();
    Landing r;
    Vector3 start;
    if (kicker) {
        BuildTestGroundTrack();
        start = {0.0f, 0.0f, -140.0f};
    } else {
        // A 0.5 m high deck that ends at z = 0 over the strip.
        BuildAsphalt(4000.0f);
        vorin::World::ConstructionScope scope;
        vorin::GameObject* deck = vorin::GameObject::Create("Deck");
        deck->tag = "Asphalt";
        deck->transform()->SetPosition({0.0f, 0.0f, -100.0f});
        deck->AddComponent<vorin::BoxCollider>()->size = {20.0f, 1.0f, 200.0f};
        start = {0.0f, 0.5f, -190.0f};
    }
    TestCar t = SpawnStarterCar(start);
    t.manager->mobileController = false;
    RunFrames(5);
    t.car->ShouldTheEngineStart();
    RunSeconds(1.0f);
    const float restY = t.body->position().y - start.y;
    r.travel = t.wheel(0)->suspensionDistance;
    bool flown = false, landed = false;
    int sinceTouch = 0;
    int wheelSteps[4] = {0, 0, 0, 0};  // frames since each wheel's own touchdown
    float before = 0;
    // Frames of a 60 Hz display: the drawn wheels are checked between physics steps too.
    for (int i = 0; i < 1800; ++i) {
        RunFrames(1, 1.0f / 60.0f);
        int grounded = 0;
        for (size_t w = 0; w < 4; ++w) grounded += t.wheel(w)->isGrounded() ? 1 : 0;
        const Vector3 p = t.body->position();
        if (!flown) {
            // Full throttle up to the speed, then just enough to hold it to the lip.
            Hold(KeyCode::W, PlanarSpeed(t) < speed);
            flown = grounded == 0 && p.y > restY + 0.3f;
            if (flown) {
                Hold(KeyCode::W, false);
                r.takeOff = PlanarSpeed(t);
            }
            continue;
        }
        // From take-off on, no wheel mesh may be drawn under the road (the ground is at y = 0).
        for (size_t w = 0; w < 4; ++w) {
            const vorin::Transform* mesh = t.car->allWheelColliders[w]->wheelTransform;
            if (mesh) r.meshUnderRoad = std::fmax(r.meshUnderRoad, t.wheel(w)->radius * 0.98f - mesh->position().y);
        }
        if (!landed) {
            before = PlanarSpeed(t);
            if (grounded == 0) continue;
            landed = true;
            r.stepsWithoutGround = 0;
        }
        ++sinceTouch;
        // A wheel that has touched down keeps the road from its third frame on.
        for (size_t w = 0; w < 4; ++w) {
            if (wheelSteps[w] == 0 && !t.wheel(w)->isGrounded()) continue;
            if (++wheelSteps[w] > 2 && !t.wheel(w)->isGrounded()) ++r.stepsWithoutGround;
        }
        r.sink = std::fmax(r.sink, restY - p.y);
        if (sinceTouch == 12) {  // 0.2 s
            r.speedLost = before - PlanarSpeed(t);
            break;
        }
    }
    return r;
}

// 25 % throttle from rest, as a slide throttle or a pad trigger gives: shown km/h after 8 s.
float GentleLaunch() {
    TestCar t = KeyboardCar();
    RunSeconds(1.0f);
    Input::SetVirtualAxis("Vertical", 0.25f);
    RunSeconds(8.0f);
    Input::ClearVirtualAxis("Vertical");
    return t.car->carSpeed * 1.4f;
}

// Boost reserve used in 2.5 s of boost at full throttle, at `fps` frames per second.
float BoostUsed(float fps) {
    TestCar t = KeyboardCar();
    const float dt = 1.0f / fps;
    RunSeconds(1.0f, dt);
    const float start = t.car->boostTimer;
    Hold(KeyCode::W, true);
    Hold(KeyCode::F, true);
    RunSeconds(2.5f, dt);
    Hold(KeyCode::F, false);
    Hold(KeyCode::W, false);
    return start - t.car->boostTimer;
}

float BoostSpread() {
    float lo = 1e9f, hi = -1e9f;
    for (float fps : {30.0f, 60.0f, 144.0f}) {
        const float used = BoostUsed(fps);
        std::printf("    boost used in 2.5 s at %3.0f fps: %.3f\n", fps, used);
        lo = std::fmin(lo, used);
        hi = std::fmax(hi, used);
    }
    return lo > 0 ? hi / lo - 1.0f : 1e9f;
}

// Angle between the heading and the direction of travel, degrees.
float BodySlip(const TestCar& t) {
    const Vector3 v = t.body->velocity();
    if (std::hypot(v.x, v.z) < 1.0f) return 0;
    return Vector3::Angle(Vector3(v.x, 0, v.z), t.root->transform()->forward());
}

struct Drift {
    float heldSeconds = 0;  // longest run of body slip above 15 degrees
    float peakSlip = 0;     // degrees
};

// Keyboard only: 70 km/h, handbrake and full left for 0.8 s, then counter-steer (D) on the
// throttle, easing the counter-steer off whenever the slide straightens below 25 degrees.
Drift KeyboardDrift(Type type) {
    Drift r;
    TestCar t = KeyboardCar(type);
    if (!ThrottleTo(t, 70.0f / 3.6f)) return r;
    Hold(KeyCode::W, false);
    Hold(KeyCode::A, true);
    Hold(KeyCode::Space, true);
    float run = 0;
    for (int i = 0; i < 400; ++i) {
        if (i == 40) {
            Hold(KeyCode::Space, false);
            Hold(KeyCode::A, false);
            Hold(KeyCode::W, true);
        }
        if (i >= 40) Hold(KeyCode::D, BodySlip(t) > 25.0f);
        RunFrames(1);
        const float slip = BodySlip(t);
        r.peakSlip = std::fmax(r.peakSlip, slip);
        run = slip > 15.0f ? run + kStep : 0.0f;
        r.heldSeconds = std::fmax(r.heldSeconds, run);
    }
    Hold(KeyCode::W, false);
    Hold(KeyCode::D, false);
    return r;
}

class HandlingTargetsTest : public VehicleWorldTest {};

TEST_F(HandlingTargetsTest, StarterCarMeetsTheDriversTargets) {
    float autoHeld = -1, manualHeld = -1;
    const Launch launch = FullThrottleLaunch();
    const Landing kicker = MeasureLanding(true, 25.0f);
    const Landing drop = MeasureLanding(false, 20.0f);
    const Drift drift = KeyboardDrift(Type::Drift);

    struct Target {
        const char* name;
        std::function<float()> measure;
        float lo, hi;
    };
    const std::vector<Target> targets = {
        {"foot brake from 100 km/h, automatic box (m)", [&] { return BrakeFromHundred(true, false, KeyCode::LeftShift, &autoHeld); }, 28, 40},
        {"... car moves while the brake stays held (m)", [&] { return autoHeld; }, 0, 0.05f},
        {"foot brake from 100 km/h, manual box (m)", [&] { return BrakeFromHundred(false, false, KeyCode::LeftShift, &manualHeld); }, 28, 40},
        {"... car moves while the brake stays held (m)", [&] { return manualHeld; }, 0, 0.05f},
        {"foot brake straight after full throttle (m)", [] { return BrakeFromHundred(true, true, KeyCode::LeftShift); }, 28, 40},
        {"S from 100 km/h brakes like the foot brake (m)", [] { return BrakeFromHundred(true, false, KeyCode::S); }, 28, 40},
        {"S held on after braking to rest reverses (m/s back after 2 s)", [] { return ReverseAfter(true, 2.0f); }, 1.0f, 20},
        {"S pressed at rest reverses (m/s back after 2 s)", [] { return ReverseAfter(false, 2.0f); }, 1.0f, 20},
        {"full-throttle launch to 100 km/h shown (s)", [&] { return launch.zeroToHundred; }, 3.6f, 4.5f},
        {"smoke after the first 0.5 s of a launch (s)", [&] { return launch.smokeSeconds; }, 0, 0},
        {"driven wheel surface speed over 1.5 x road + 5 (m/s)", [&] { return launch.spinExcess; }, -1e9f, 0},
        {"steer held at rest for 10 s (deg turned)", [] { return YawAtRest(); }, 0, 1},
        {"kicker at 25 m/s: ground speed at the lip (m/s)", [&] { return kicker.takeOff; }, 23, 27},
        {"kicker at 25 m/s: 60 Hz frames a landed wheel is off the road", [&] { return static_cast<float>(kicker.stepsWithoutGround); }, 0, 0},
        {"kicker at 25 m/s: sink below rest minus travel (m)", [&] { return kicker.sink - kicker.travel; }, -1e9f, 0},
        {"kicker at 25 m/s: speed lost landing (m/s)", [&] { return kicker.speedLost; }, -1e9f, 1.5f},
        {"kicker at 25 m/s: wheel mesh under the road (m)", [&] { return kicker.meshUnderRoad; }, -1e9f, 0},
        {"0.5 m drop at 20 m/s: ground speed at the edge (m/s)", [&] { return drop.takeOff; }, 19, 22},
        {"0.5 m drop at 20 m/s: 60 Hz frames a landed wheel is off the road", [&] { return static_cast<float>(drop.stepsWithoutGround); }, 0, 0},
        {"0.5 m drop at 20 m/s: sink below rest minus travel (m)", [&] { return drop.sink - drop.travel; }, -1e9f, 0},
        {"0.5 m drop at 20 m/s: speed lost landing (m/s)", [&] { return drop.speedLost; }, -1e9f, 1.5f},
        {"0.5 m drop at 20 m/s: wheel mesh under the road (m)", [&] { return drop.meshUnderRoad; }, -1e9f, 0},
        {"25 % throttle from rest, after 8 s (km/h shown)", [] { return GentleLaunch(); }, 10, 1e9f},
        {"boost used in 2.5 s, 30 / 60 / 144 fps (spread)", [] { return BoostSpread(); }, 0, 0.05f},
        {"keyboard drift, Drift preset: slide held (s)", [&] { return drift.heldSeconds; }, 3, 1e9f},
        {"keyboard drift, Drift preset: peak body slip (deg)", [&] { return drift.peakSlip; }, 0, 90},
    };
    std::printf("\n");
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        const float v = target.measure();
        std::printf("  %-62s %9.3f\n", target.name, v);
        EXPECT_GE(v, target.lo);
        EXPECT_LE(v, target.hi);
    }
}

}  // namespace
}  // namespace dravenna::testing
