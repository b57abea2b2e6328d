#pragma once
// Headless handling figures of the starter car per preset, driven through the scene manager's
// on-screen flags as a player would: 0-100 (shown speed = carSpeed x 1.4), top speed, the foot
// brake from 100 km/h, and the longest handbrake-started slide.
#include <cmath>
#include <string>

#include "VehicleTestScene.h"
#include "support/FreshWorld.h"

namespace dravenna::testing {

struct SlideResult {
    float seconds = 0;      // longest run with rear-left |sideways slip| > 0.25
    float peakSlip = 0;     // rad
    float entryKmh = 0;     // true speed when the handbrake went on
    std::string strategy;   // what the driver did after the handbrake
};

struct HandlingFigures {
    float zeroToHundred = -1;  // s to a shown 100 km/h, -1 when never reached in 20 s
    float topSpeedUnits = 0;   // highest carSpeed within 60 s of full throttle
    float brakeMetres = -1;    // m from a steady 100 km/h true (27.8 m/s) to a stop, foot brake
    SlideResult slide;
};

inline constexpr float kStep = 0.02f;  // s, one frame = one physics step

// A fresh world with a long flat asphalt strip and the car at its start, engine running.
inline TestCar FreshRunningCar(VehicleController::ControllerType type) {
    dravenna::testing::FreshWorld();
    vorin::Time::Reset();
    BuildAsphalt(20000.0f);
    TestCar t = SpawnStarterCar({0.0f, 0.0f, -9000.0f}, vorin::Quaternion::identity(), true, type);
    RunFrames(5);
    t.car->ShouldTheEngineStart();
    return t;
}

inline float TrueSpeed(const TestCar& t) { return t.body->velocity().magnitude(); }

// Full throttle until the body reaches `metresPerSecond` (or `limit` seconds pass).
inline bool AccelerateTo(TestCar& t, float metresPerSecond, float limit = 30.0f) {
    t.manager->GetAxis("Gas Active");
    for (int i = 0; i < static_cast<int>(limit / kStep); ++i) {
        RunFrames(1, kStep);
        if (TrueSpeed(t) >= metresPerSecond) return true;
    }
    return false;
}

inline void MeasureAcceleration(VehicleController::ControllerType type, HandlingFigures& f) {
    TestCar t = FreshRunningCar(type);
    t.manager->GetAxis("Gas Active");
    for (int i = 1; i <= static_cast<int>(60.0f / kStep); ++i) {
        RunFrames(1, kStep);
        const float shown = t.car->carSpeed * 1.4f;
        if (f.zeroToHundred < 0 && shown >= 100.0f) f.zeroToHundred = static_cast<float>(i) * kStep;
        f.topSpeedUnits = std::fmax(f.topSpeedUnits, t.car->carSpeed);
    }
}

inline void MeasureBraking(VehicleController::ControllerType type, HandlingFigures& f) {
    TestCar t = FreshRunningCar(type);
    const float hundred = 100.0f / 3.6f;
    // Overshoot a little and coast back down to 100 so the brake starts from a steady roll: at
    // full throttle the rear wheels spin well above road speed, and unwinding that spin is not
    // the brake's figure.
    if (!AccelerateTo(t, hundred + 0.7f)) return;
    t.manager->GetAxis("Gas Inactive");
    for (int i = 0; i < static_cast<int>(10.0f / kStep) && TrueSpeed(t) > hundred; ++i) RunFrames(1, kStep);
    t.manager->GetKey("Brake Active");
    const vorin::Vector3 start = t.body->position();
    for (int i = 0; i < static_cast<int>(20.0f / kStep); ++i) {
        RunFrames(1, kStep);
        if (TrueSpeed(t) < 0.1f) {
            const vorin::Vector3 d = t.body->position() - start;
            f.brakeMetres = std::sqrt(d.x * d.x + d.z * d.z);
            return;
        }
    }
}

// After 0.8 s of handbrake with full left steer, the driver either keeps steering into the turn
// on the throttle, lets off, or counter-steers on the throttle.
inline SlideResult MeasureSlide(VehicleController::ControllerType type, float entryKmh, int strategy) {
    static const char* names[3] = {"steer in, throttle", "steer in, coast", "counter-steer, throttle"};
    SlideResult r;
    r.entryKmh = entryKmh;
    r.strategy = names[strategy];
    TestCar t = FreshRunningCar(type);
    if (!AccelerateTo(t, entryKmh / 3.6f)) return r;
    t.manager->GetAxis("Gas Inactive");
    t.manager->GetAxis("Left Active");
    t.manager->GetKey("Handbrake Active");
    float run = 0;
    for (int i = 0; i < static_cast<int>(8.0f / kStep); ++i) {
        const float elapsed = static_cast<float>(i) * kStep;
        if (i == static_cast<int>(0.8f / kStep)) {
            t.manager->GetKey("Handbrake Inactive");
            if (strategy != 1) t.manager->GetAxis("Gas Active");
            if (strategy == 2) {
                t.manager->GetAxis("Left Inactive");
                t.manager->GetAxis("Right Active");
            }
        }
        RunFrames(1, kStep);
        const float slip = std::fabs(t.car->wheelHits[2].sidewaysSlip);
        r.peakSlip = std::fmax(r.peakSlip, slip);
        run = slip > 0.25f ? run + kStep : 0.0f;
        r.seconds = std::fmax(r.seconds, run);
        (void)elapsed;
    }
    return r;
}

inline HandlingFigures MeasureHandling(VehicleController::ControllerType type) {
    HandlingFigures f;
    MeasureAcceleration(type, f);
    MeasureBraking(type, f);
    for (float kmh : {60.0f, 80.0f, 100.0f}) {
        for (int strategy = 0; strategy < 3; ++strategy) {
            SlideResult s = MeasureSlide(type, kmh, strategy);
            if (s.seconds > f.slide.seconds) f.slide = s;
        }
    }
    return f;
}

}  // namespace dravenna::testing
