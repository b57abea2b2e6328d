// The physics step of the computer-driven car after it has chosen its steer: the visible wheels,
// the engine and brakes, the springs with the airborne stabiliser, the velocity assist and
// downforce, and the anti-roll bars.
#include <cmath>

#include "game/traffic/ArtificialVehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

void ArtificialVehicleController::Wheels() {
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        WheelCollider* wc = wheelColliders[i];
        if (!wc) continue;
        const Transform* wt = wc->transform();
        const Vector3 centre = wt->TransformPoint(wc->center);
        const Vector3 up = wt->up();
        if (i < wheelTransforms.size())
            if (Transform* mesh = wheelTransforms[i]) {
                // The ray down from the wheel centre over the travel and the radius is the one the
                // wheel collider itself casts each step: its ground hit is that ray's answer, so
                // the ray is not cast a second time.
                WheelHit hit;
                if (wc->GetGroundHit(hit))
                    mesh->SetPosition(hit.point + up * wc->radius);
                else
                    mesh->SetPosition(centre - up * wc->suspensionDistance);
                mesh->SetRotation(wt->rotation() * Quaternion::Euler(rotation, wc->steerAngle, 0.0f));
            }
        // One spin angle for every wheel, moved on once per wheel.
        rotation += wc->rpm() * oneOver360 * Time::fixedDeltaTime();
        if (rotation > 360.0f) rotation -= 360.0f;
        else if (rotation < -360.0f) rotation += 360.0f;
    }
    steerAngle = currentSteerAngle +
                 (highSpeedSteerAngle - currentSteerAngle) * Mathf::Clamp01(speedMph / highSpeedSteerAngleAtSpeed);
}

void ArtificialVehicleController::Engine() {
    Rigidbody* body = carRigidbody;
    if (!body) return;
    speedMph = 2.0f * body->velocity().magnitude();
    const float torque = speedMph < maxSpeed ? engineTorque * vertical : 0.0f;
    for (size_t i = 2; i < 4 && i < wheelColliders.size(); ++i)
        if (WheelCollider* wc = wheelColliders[i]) wc->motorTorque = torque;
    float brake = 0.0f, dragValue = 0.0f;
    if (isMoving && vertical != 0.0f) {
        dragValue = followVehicle ? 0.05f : 0.15f;
    } else {
        brake = brakeTorque;
        dragValue = 5.0f;
    }
    for (size_t i = 0; i < wheelColliders.size(); ++i)
        if (WheelCollider* wc = wheelColliders[i]) wc->brakeTorque = i % 2 == 0 ? brake : brake * 0.5f;
    body->drag = speedMph > 5.0f ? dragValue : 0.05f;
}

void ArtificialVehicleController::Suspension() {
    Rigidbody* body = carRigidbody;
    if (!body) return;
    Transform* car = transform();
    const Vector3 carUp = car->up();
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        WheelCollider* wc = wheelColliders[i];
        if (!wc) continue;
        wc->suspensionSpring.spring = naturalFrequency;
        wc->suspensionSpring.damper = dampingRatio;
        const float wheelHeight = car->InverseTransformPoint(wc->transform()->position()).y;
        wc->forceAppPointDistance = (body->centerOfMass().y - wheelHeight) + wc->radius - forceShift;

        // In the air the car is turned toward where its up will be a moment from now, so it lands
        // on its wheels.
        if (wc->isGrounded()) continue;
        const Vector3 w = body->angularVelocity();
        const float spin = w.magnitude();
        const Vector3 predictedUp =
            spin > 1e-6f ? Quaternion::AngleAxis(spin * 57.29578f * stability / 50.0f, w / spin) * carUp : carUp;
        body->AddTorque(Vector3::Cross(predictedUp, Vector3::up()) * 50.0f * 50.0f);
    }

    // The velocity follows the car's turn, so it goes where it points instead of sliding.
    const float yaw = car->eulerAngles().y;
    if (std::fabs(m_OldRotation - yaw) < 10.0f) {
        const Quaternion turn = Quaternion::AngleAxis((yaw - m_OldRotation) * steerHelper * 0.75f, Vector3::up());
        body->SetVelocity(turn * body->velocity());
    }
    m_OldRotation = yaw;

    body->AddForce(-carUp * (body->velocity().magnitude() * 170.0f));
}

void ArtificialVehicleController::AntiRollBars() {
    Rigidbody* body = carRigidbody;
    if (!body) return;
    const size_t n = wheelColliders.size();
    float travel[16];
    bool grounded[16];
    for (size_t i = 0; i < n && i < 16; ++i) {
        const WheelCollider* wc = wheelColliders[i];
        grounded[i] = wc && i < wheelHitsAny.size() && wheelHitsAny[i];
        travel[i] = 1.0f;
        if (grounded[i] && wc->suspensionDistance > 0.0f)
            travel[i] = (-wc->transform()->InverseTransformPoint(wheelHits[i].point).y - wc->radius) /
                        wc->suspensionDistance;
    }
    for (size_t i = 0; i + 1 < n && i + 1 < 16; i += 2) {
        WheelCollider* a = wheelColliders[i];
        WheelCollider* b = wheelColliders[i + 1];
        const float force = (travel[i] - travel[i + 1]) * antiRoll;
        if (grounded[i] && a) body->AddForceAtPosition(-a->transform()->up() * force, a->transform()->position());
        if (grounded[i + 1] && b) body->AddForceAtPosition(b->transform()->up() * force, b->transform()->position());
    }
    // Both front wheels down: a yaw push the way it steers.
    if (n >= 2 && grounded[0] && grounded[1]) body->AddRelativeTorque({0.0f, horizontal * 5000.0f, 0.0f});
}

}  // namespace dravenna
