// Springs, dampers, force points, down force, body lean, upright keeping and the anti-roll bars.
// Both steps run in the garage too, so a car on display stands on its tuned springs.
#include <array>
#include <cmath>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/physics/Physics.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr float kYawFadeStart = 0.5f;  // m/s: no steering yaw below
constexpr float kYawFull = 1.5f;       // m/s, walking pace: the whole yaw from here
}  // namespace

void VehicleController::Suspension() {
    // One setting from soft (-1) to stiff (1) picks both the spring rate and the damping.
    const float t = Mathf::Clamp01((suspensionProfile + 1.0f) / 2.0f);
    dampingRatio = 0.12f + 0.2f * t;
    naturalFrequency = 7.1f + 6.0f * t;  // rad/s
    const float g = Physics::gravity.magnitude();
    const Vector3 centerOfMass = carRigidbody ? carRigidbody->centerOfMass() : Vector3::zero();

    for (const Ref<WheelAlignment>& ref : allWheelColliders) {
        WheelCollider* wheel = ColliderOf(ref);
        if (!wheel) continue;
        const float m = wheel->sprungMass();  // kg, known once the physics has stepped the car
        JointSpring spring = wheel->suspensionSpring;
        if (m > 0.0f) {
            spring.spring = m * naturalFrequency * naturalFrequency;                 // N/m
            spring.damper = 2.0f * dampingRatio * std::sqrt(spring.spring * m);      // N s/m
            wheel->suspensionSpring = spring;
        }
        // The force point sits below the centre of mass by the shift, so cornering loads roll the
        // body a little instead of tipping it.
        const Vector3 w = transform()->InverseTransformPoint(wheel->transform()->position());
        wheel->forceAppPointDistance = centerOfMass.y - w.y + wheel->radius - forcePointShift;
        if (spring.targetPosition > 0.0f && setSuspDistance && m > 0.0f)
            wheel->suspensionDistance = m * g / (spring.targetPosition * spring.spring);

        if (carRigidbody) {
            // Straight down, harder in the air, so jumps come back to the ground instead of floating.
            const float k = isGround ? 5.0f : downForce * 6.0f;
            carRigidbody->AddForce(Vector3::down() * (k * carRigidbody->velocity().magnitude()));
        }
        // Long-travel suspensions get softer bars so the wheels keep their own travel.
        antiRoll = 10000.0f - 8500.0f * Mathf::Clamp01((wheel->suspensionDistance - 0.15f) / 0.75f);
    }

    const float step = Time::fixedDeltaTime();
    if (chassis && carRigidbody) {
        const Vector3 omega = carRigidbody->angularVelocity();  // rad/s, world
        const float ease = Mathf::Clamp01(step * 3.0f);
        verticalLean = Mathf::Clamp(verticalLean + (omega.x * chassisVerticalLean - verticalLean) * ease, -3.0f, 3.0f);
        const float slipSign = wheelHits.size() > 3 && wheelHits[3].sidewaysSlip > 0.0f ? 1.0f : -1.0f;
        const float yawRate = std::fabs(Vector3::Dot(omega, transform()->up()));
        horizontalLean = Mathf::Clamp(
            horizontalLean + (-slipSign * yawRate * chassisHorizontalLean - horizontalLean) * ease, -3.0f, 3.0f);
        Transform* body = chassis->transform();
        const float qy = body->localRotation().y;
        body->SetLocalRotation(Quaternion::Euler(verticalLean, qy + omega.z, horizontalLean));
    }

    if (carRigidbody) {
        // Where the car's up will point after stability / 50 s of the present spin; in the air the
        // torque turns that predicted up back toward the sky.
        const Vector3 omega = carRigidbody->angularVelocity();
        const float spin = omega.magnitude();
        const Vector3 up = transform()->up();
        const Vector3 predictedUp =
            spin > 1e-6f ? Quaternion::AngleAxis(spin * Mathf::Rad2Deg * stability / 50.0f, omega) * up : up;
        if (!isGround) carRigidbody->AddTorque(Vector3::Cross(predictedUp, Vector3::up()) * 2500.0f);
        else carRigidbody->AddTorque(Vector3::zero());
    }
}

void VehicleController::AntiRollBars() {
    const size_t n = allWheelColliders.size();
    std::array<float, 4> travel{1.0f, 1.0f, 1.0f, 1.0f};  // 0 fully compressed, 1 fully extended
    std::array<bool, 4> touched{};
    for (size_t i = 0; i < n && i < 4; ++i) {
        WheelCollider* wheel = ColliderOf(allWheelColliders[i]);
        if (!wheel || i >= wheelHitsAny.size() || !wheelHitsAny[i] || i >= wheelHits.size()) continue;
        const Vector3 h = wheel->transform()->InverseTransformPoint(wheelHits[i].point);
        travel[i] = wheel->suspensionDistance > 0.0f ? (-h.y - wheel->radius) / wheel->suspensionDistance : 1.0f;
        touched[i] = true;
    }
    if (!carRigidbody || n < 4) return;
    // Each axle's bar pushes the more compressed side up and the other down by the same force.
    for (size_t first : {size_t{0}, size_t{2}}) {
        const size_t second = first + 1;
        const float f = (travel[first] - travel[second]) * antiRoll;
        WheelCollider* a = ColliderOf(allWheelColliders[first]);
        WheelCollider* b = ColliderOf(allWheelColliders[second]);
        if (touched[first] && a)
            carRigidbody->AddForceAtPosition(-a->transform()->up() * f, a->transform()->position());
        if (touched[second] && b)
            carRigidbody->AddForceAtPosition(b->transform()->up() * f, b->transform()->position());
    }
    // A little yaw from the steering while the front wheels bite, so the nose answers at once. It
    // fades out below walking pace: a parked car does not turn on the spot.
    const float rolling = Mathf::Clamp01((carRigidbody->velocity().magnitude() - kYawFadeStart) / (kYawFull - kYawFadeStart));
    if (touched[0] && touched[1] && rolling > 0.0f)
        carRigidbody->AddRelativeTorque({0.0f, steerInput * 5000.0f * rolling, 0.0f});
}

}  // namespace dravenna
