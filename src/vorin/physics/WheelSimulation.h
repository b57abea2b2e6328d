#pragma once
// The per-body wheel step: suspension, tyre forces and wheel spin for all wheel colliders of one
// rigid body, run once per fixed step before the body's forces are integrated. Below 5 m/s the
// tyres are sub-stepped (their slip formulas are stiff near standstill) and a static-friction
// term holds a stopped car still.
class btCollisionWorld;

namespace vorin {

class Rigidbody;

class WheelSimulation {
public:
    static constexpr float kSubStepSpeed = 5.0f;  // m/s; below it the tyres take 3 sub-steps
    static constexpr int kLowSpeedSubSteps = 3;
    static constexpr float kHoldSpeed = 0.1f;     // m/s; contact speed below which the hold is full
    static constexpr float kReleaseSpeed = 0.3f;  // m/s; ... and above which it is gone

    static void Step(Rigidbody& body, btCollisionWorld& world, float dt);
};

}  // namespace vorin
