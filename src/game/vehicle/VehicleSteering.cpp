// Steering the front wheels, the one brake torque all wheels share, and the burnout spin.
#include <cmath>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

void VehicleController::Steer() {
    const float bodySpeed = carRigidbody ? carRigidbody->velocity().magnitude() : 0.0f;
    // The angle narrows linearly from the standstill angle to the lock as the car speeds up; with
    // a sensitivity of 100 the lock is reached at 33.3 m/s.
    const float t = steeringSensitivity != 0.0f ? Mathf::Clamp01(bodySpeed * 3.0f / steeringSensitivity) : 1.0f;
    steeringAngle = steeringAngleStart + (steeringLock - steeringAngleStart) * t;
    for (const Ref<WheelAlignment>& ref : frontWheelColliders)
        if (WheelCollider* w = ColliderOf(ref)) w->steerAngle = steeringAngle * (steerInput + driftAngle);
    if (steeringWheel) {
        // The cabin wheel turns 3.5 times the road-wheel angle about its own axis. Its x and y are
        // carried over as quaternion components read as degrees, which only keeps an untilted
        // wheel untilted: templates put the column's tilt on the wheel's parent.
        const Quaternion q = steeringWheel->localRotation();
        steeringWheel->SetLocalRotation(Quaternion::Euler(q.x, q.y, -3.5f * steerInput * steeringAngle));
    }
}

void VehicleController::Brake() {
    float torque = 0.0f;
    if (handbrakeKey) {
        torque = controllerType == ControllerType::Classic ? 0.25f * brakeTorque : brakeTorque;
    } else if (brakeKey || reverseBrake) {
        // The foot brake, or the throttle pulled back while the car still rolls forward: it
        // brakes to rest and holds the car there with either gearbox. Reverse is the pulled-back
        // throttle once the car stands (GateReverse), never the brake pedal.
        torque = brakeTorque / 3.0f;
    } else if (motorInput == 0.0f && !changingGear) {
        // Rolling without input: a light engine-brake feel, none while a gear change coasts.
        torque = controllerType == ControllerType::Classic ? brakeTorque / 75.0f : brakeTorque / 35.0f;
    }
    for (const Ref<WheelAlignment>& ref : allWheelColliders)
        if (WheelCollider* w = ColliderOf(ref)) w->brakeTorque = torque;
}

void VehicleController::SpinBrake() {
    const float dt = Time::deltaTime();
    // The automatic scheme's throttle is always on, so handbrake + throttle cannot mean "burnout"
    // there; only the burnout key starts it.
    const DriverInputs* d = driver();
    const bool automaticScheme = d && d->ControllerChoise == DriverInputs::ControllerType::Automatic;
    spinNeutral = canControl && !isMoving &&
                  (burnoutKey || (handbrakeKey && motorInput > 0.0f && !automaticScheme));
    if (!spinNeutral) {
        currentSpinSpeed = Mathf::Lerp(currentSpinSpeed, 0.0f, Mathf::Clamp01(dt * 3.0f));
        return;
    }
    const Vector3 pivot = transform()->TransformPoint({0.0f, 0.0f, 2.0f});
    const Vector3 axis = transform()->up();
    // A slow triangle wave between -5 and 5 deg/s keeps an unsteered burnout wandering.
    const float wobble = Mathf::PingPong(Time::time() * 1.5f, 10.0f) - 5.0f;
    const float steer = std::fabs(steerInput) < 0.1f ? 0.0f : steerInput * 50.0f;
    currentSpinSpeed = Mathf::Lerp(currentSpinSpeed, steer + wobble, Mathf::Clamp01(dt * 3.0f));
    transform()->RotateAround(pivot, axis, dt * currentSpinSpeed);
}

}  // namespace dravenna
