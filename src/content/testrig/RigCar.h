#pragma once
// The physics test car: a 1,200 kg box on four 0.35 m wheel colliders with the values a vehicle
// template would give it (springs from a 10 rad/s natural frequency and a 0.22 damping ratio on
// each wheel's sprung mass, the Default handling preset's friction curves). Tests and benchmarks
// build it on the test grounds.
#include <array>

#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"

namespace dravenna {

struct RigCarSettings {
    float mass = 1200.0f;              // kg
    vorin::Vector3 bodySize{1.8f, 0.5f, 4.2f};  // box, m
    float wheelRadius = 0.35f;         // m
    float track = 1.6f;                // left-right wheel distance, m
    float wheelBase = 2.6f;            // front-rear wheel distance, m
    float suspensionDistance = 0.2f;   // m
    float targetPosition = 0.5f;       // rest compression fraction
    float naturalFrequency = 10.0f;    // rad/s
    float dampingRatio = 0.22f;
    float forcePointShift = 0.25f;     // force point this far below the centre of mass height, m
    float drag = 0.05f;                // 1/s
    float angularDrag = 1.5f;          // 1/s, the Default preset's
    float maxAngularVelocity = 1.0f;   // rad/s, the vehicle template's
};

// Wheel order as the vehicle uses it: front-left, front-right, rear-left, rear-right.
struct RigCar {
    vorin::GameObject* root = nullptr;
    vorin::Rigidbody* body = nullptr;
    std::array<vorin::WheelCollider*, 4> wheels{};

    // Motor torque on each rear wheel, N m.
    void Drive(float torquePerWheel) const;
    // Brake torque on all four wheels, N m each.
    void Brake(float torquePerWheel) const;
    // Brake torque on the rear wheels only (the handbrake), N m each.
    void Handbrake(float torquePerWheel) const;
    // Steer angle of the front wheels, degrees.
    void Steer(float degrees) const;
    // Speed along the car's forward axis, m/s.
    float ForwardSpeed() const;
};

// Builds the car with its centre at `position` (the box sits 0.45 m above the wheels' contact at
// rest, so pass ground height + 0.45 to drop it from rest height).
RigCar BuildRigCar(vorin::Vector3 position, vorin::Quaternion rotation = vorin::Quaternion::identity(),
                   const RigCarSettings& settings = {});

// Height of the body centre above the ground when the rig car rests on its springs, m.
float RigCarRestHeight(const RigCarSettings& settings = {});

}  // namespace dravenna
