// The five driving aids, run in a fixed order every physics step while the car is on the ground:
// drift helper, anti-lock brake, electronic stability, steer helper, traction helper.
#include <algorithm>
#include <cmath>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

// Works out the slip and speed measures the aids share, then runs those that are switched on. The
// order matters because they write the same wheel fields: the stability step assigns brake torques
// after the anti-lock step has scaled them, and the traction helper sets front side stiffness
// after the drift helper.
void VehicleController::Stabilizer() {
    if (!isGround) return;
    // Quantities of the rear-left wheel, the drift reference.
    const float fs = wheelHits.size() > 2 ? std::fabs(wheelHits[2].forwardSlip) : 0.0f;
    const float ss = std::fabs(RearLeftSlip());
    // Side slip weighs twice as much as forward slip: fs 0.4 and ss 0.6 give 0.5 * (0.2 + 0.6) =
    // 0.4. The cap keeps x within 0 to 1.
    const float x = std::min(0.5f * (0.5f * fs + ss), 1.0f);
    const float sp = maxSpeed != 0.0f ? Mathf::Clamp01(carSpeed / maxSpeed) : 0.0f;
    const bool braking = handbrakeKey || brakeKey;
    const bool sliding = braking && ss > 0.25f;

    if (setDriftHelper) DriftHelperStep(x, sp, sliding);
    if (setAntiLockBrake) AntiLockBrakeStep();
    if (!isGround) return;
    if (setElectronicStability) ElectronicStabilityStep(braking);
    if (!isGround) return;
    if (setSteerHelper && controllerType != ControllerType::Drift) SteerHelperStep();
    if (!isGround) return;
    if (setTractionHelper) TractionHelperStep(braking);
}

// Turns slip x and speed share sp into body drag, and for Drift and Fun also into wheel grip. Drag
// is assigned outright each step, with a floor of 0.05 unless the car slides under braking; then
// it follows sp alone and may go down to 0.
void VehicleController::DriftHelperStep(float x, float sp, bool sliding) {
    if (!carRigidbody) return;
    switch (controllerType) {
        case ControllerType::Drift: {
            // With driftHelper 1, x 0.8 and sp 0.5 the helper is 0.2, so forward stiffness becomes
            // 1.70, side stiffness 1.10 and drag 0.2. A braked slide at the same speed gets a drag
            // of 0.625.
            const float helper = driftHelper * Mathf::Clamp01(0.5f * x * sp);
            const float h = Mathf::Clamp01(helper);
            // Sliding fast trades forward bite for side grip, so a drift holds its angle.
            for (size_t i = 0; i < allWheelColliders.size(); ++i) {
                WheelCollider* w = ColliderOf(allWheelColliders[i]);
                if (!w || i >= forwardFrictionCurve.size() || i >= sidewaysFrictionCurve.size()) continue;
                // Copying the wheel's own curve first means only the stiffness changes. The member
                // arrays need an entry for each wheel index, and wheels beyond their end are
                // skipped.
                forwardFrictionCurve[i] = w->forwardFriction;
                forwardFrictionCurve[i].stiffness = 1.75f - 0.25f * h;
                w->forwardFriction = forwardFrictionCurve[i];
                sidewaysFrictionCurve[i] = w->sidewaysFriction;
                sidewaysFrictionCurve[i].stiffness = 1.0f + 0.5f * h;
                w->sidewaysFriction = sidewaysFrictionCurve[i];
            }
            carRigidbody->drag = sliding ? 1.25f * sp : (helper < 0.05f ? 0.05f : std::min(helper, 0.75f));
            break;
        }
        case ControllerType::DriftPro: {
            const float helper = driftHelper * Mathf::Clamp01(0.5f * x * sp);
            carRigidbody->drag = sliding ? 0.75f * sp : (helper < 0.05f ? 0.05f : std::min(helper, 0.5f));
            break;
        }
        case ControllerType::Fun: {
            // There is no halving here, so the same slip and speed give twice the helper of the
            // two drift types, up to a drag of 0.7.
            const float helper = driftHelper * Mathf::Clamp01(x * sp);
            carRigidbody->drag = sliding ? 0.75f * sp : (helper < 0.05f ? 0.05f : std::min(helper, 0.7f));
            for (size_t i = 0; i < frontWheelColliders.size() && i < sidewaysFrictionCurve.size(); ++i) {
                // Set again each step because the rear loop below uses the same array entries and
                // may have left its higher stiffness in them.
                sidewaysFrictionCurve[i].stiffness = wheelStiffness;
                if (WheelCollider* w = ColliderOf(frontWheelColliders[i])) w->sidewaysFriction = sidewaysFrictionCurve[i];
            }
            // Off the throttle the rear grips harder, so lifting straightens a slide.
            for (size_t j = 0; j < rearWheelColliders.size() && j < sidewaysFrictionCurve.size(); ++j) {
                sidewaysFrictionCurve[j].stiffness = motorInput == 0.0f ? wheelStiffness + 0.5f : wheelStiffness;
                if (WheelCollider* w = ColliderOf(rearWheelColliders[j])) w->sidewaysFriction = sidewaysFrictionCurve[j];
            }
            break;
        }
        default:
            break;
    }
}

void VehicleController::AntiLockBrakeStep() {
    // Only the full handbrake torque reaches brakeTorque, so the foot brake is never modulated.
    for (const Ref<WheelAlignment>& ref : allWheelColliders) {
        WheelCollider* w = ColliderOf(ref);
        if (!w) continue;
        WheelHit hit;
        w->GetGroundHit(hit);
        const float b = w->brakeTorque;
        // The rpm is turned into rad/s, so the threshold of 0.5 is about 4.8 rpm.
        const bool turning = std::fabs(w->rpm() * 2.0f * Mathf::PI / 60.0f) > 0.5f;
        // A wheel braked at 3000 with antiLockBrake 0.5 drops to 1500 for this step. The slip test
        // takes either direction, forward or sideways.
        if (turning && b >= brakeTorque && (std::fabs(hit.forwardSlip) > 0.25f || std::fabs(hit.sidewaysSlip) > 0.25f))
            w->brakeTorque = b * antiLockBrake;
    }
}

// Compares the summed side slip of the front pair (wheels 0 and 1) with that of the rear pair (2
// and 3) and brakes a wheel at the axle that slides. Each pair's slips are added with their signs,
// so opposite slips cancel out.
void VehicleController::ElectronicStabilityStep(bool braking) {
    if (allWheelColliders.size() < 4 || wheelHits.size() < 4) return;
    const float front = wheelHits[0].sidewaysSlip + wheelHits[1].sidewaysSlip;
    const float rear = wheelHits[2].sidewaysSlip + wheelHits[3].sidewaysSlip;
    const float k = brakeTorque * electronicStability;
    // While the driver brakes, this acts only if both axles slide, so the driver's brake torques
    // otherwise stand. It also means the rear branch below is reached only without braking.
    if (braking && (std::fabs(front) < 0.25f || std::fabs(rear) < 0.25f)) return;
    // Brake the one wheel that turns the car back toward its path.
    if (std::fabs(front) >= 0.25f) {
        // The sign of the other axle's slip picks the side: brakeTorque 3000, electronicStability
        // 0.5 and rear -0.4 give wheel 0 a torque of 600 and wheel 1 none. The zero is written too
        // and replaces what that wheel had.
        if (WheelCollider* w = ColliderOf(allWheelColliders[0])) w->brakeTorque = k * std::max(-rear, 0.0f);
        if (WheelCollider* w = ColliderOf(allWheelColliders[1])) w->brakeTorque = k * std::max(rear, 0.0f);
    } else if (std::fabs(rear) >= 0.25f) {
        if (WheelCollider* w = ColliderOf(allWheelColliders[2])) w->brakeTorque = k * std::max(front, 0.0f);
        if (WheelCollider* w = ColliderOf(allWheelColliders[3])) w->brakeTorque = k * std::max(-front, 0.0f);
    }
}

void VehicleController::SteerHelperStep() {
    if (!carRigidbody) return;
    const float dt = Time::deltaTime();
    const float yawRate = carRigidbody->angularVelocity().y;
    const float forwardSpeed = transform()->InverseTransformDirection(carRigidbody->velocity()).z;
    // The clamp fades the angle out below a forward speed of 1 and makes it 0 in reverse. A yaw
    // rate of 0.5 rad/s at speed 10 gives about 28.6, which turns the velocity pointer toward 9.5
    // degrees.
    velocityAngle = yawRate * Mathf::Clamp01(forwardSpeed) * Mathf::Rad2Deg;

    if (velocityDirection) {
        const Quaternion toward = Quaternion::AngleAxis(Mathf::Clamp(velocityAngle / 3.0f, -45.0f, 45.0f), Vector3::up());
        velocityDirection->SetLocalRotation(Quaternion::Slerp(velocityDirection->localRotation(), toward, 20.0f * dt));
    }
    const float frontLeftSteer = !frontWheelColliders.empty() && ColliderOf(frontWheelColliders[0]) ? ColliderOf(frontWheelColliders[0])->steerAngle : 0.0f;
    if (steeringDirection) steeringDirection->SetLocalRotation(Quaternion::AngleAxis(frontLeftSteer, Vector3::up()));

    if (velocityDirection && steeringDirection) {
        // The gap between where the wheels point and where the car turns, as a yaw nudge.
        const Quaternion q1 = steeringDirection->localRotation();
        const Quaternion q2 = velocityDirection->localRotation();
        // A quaternion and its negative are the same rotation, hence the absolute value. The cap
        // at 1 keeps rounding from pushing acos out of its domain.
        const float d = std::min(std::fabs(Quaternion::Dot(q1, q2)), 1.0f);
        float angle = d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
        // Both pointers are aimed by turns about the up axis, so comparing y tells which one is
        // turned further and gives the angle its sign.
        if (q1.y < q2.y) angle = -angle;
        // A gap of 12 degrees at speed 10 or more gives 12 * 10 / 600 * 0.1 = 0.02. A negative
        // forward speed reverses the nudge.
        carRigidbody->AddRelativeTorque(Vector3::up() * (angle * Mathf::Clamp(forwardSpeed, -10.0f, 10.0f) / 600.0f * 0.1f),
                                        ForceMode::VelocityChange);
    }

    const float yaw = CurrentYaw();
    // Turns the velocity along with part of the body's yaw: 2 degrees since the last step with
    // steerHelper 0.5 turns it by 0.5. A jump of 10 or more, such as a reset or a yaw going from
    // 359 to 1, is left out.
    if (std::fabs(vehicleRotation - yaw) < 10.0f) {
        const Quaternion turn = Quaternion::AngleAxis((yaw - vehicleRotation) * steerHelper * 0.5f, Vector3::up());
        carRigidbody->SetVelocity(turn * carRigidbody->velocity());
    }
    // Stored even when the turn was skipped, so the next step measures from the new heading.
    vehicleRotation = yaw;
}

void VehicleController::TractionHelperStep(bool braking) {
    if (!carRigidbody) return;
    const Vector3 up = transform()->up();
    const Vector3 forward = transform()->forward();
    const Vector3 planar = Vector3::ProjectOnPlane(carRigidbody->velocity(), up).normalized();
    // Signed angle between the nose and the travel, radians.
    const float theta = -std::asin(Mathf::Clamp(Vector3::Dot(Vector3::Cross(forward, planar), up), -1.0f, 1.0f));
    const float yawRate = std::fabs(carRigidbody->angularVelocity().y);
    for (size_t j = 0; j < 2 && j < frontWheelColliders.size() && j < sidewaysFrictionCurve.size(); ++j) {
        WheelCollider* w = ColliderOf(frontWheelColliders[j]);
        if (!w) continue;
        const float s = w->steerAngle * theta;
        // Front side grip eases off with the yaw rate when the wheels point the way the car slides,
        // and firms up when they point against it.
        const float f = s >= 0.0f ? Mathf::Clamp01(1.0f - yawRate * tractionHelper)
                                  : Mathf::Clamp01(1.0f + yawRate * tractionHelper);
        // While braking the front wheels get the plain wheelStiffness. Otherwise, for s at or
        // above 0, a yaw rate of 2 with tractionHelper 0.1 leaves 0.8 of it.
        sidewaysFrictionCurve[j].stiffness = braking ? wheelStiffness : f * wheelStiffness;
        w->sidewaysFriction = sidewaysFrictionCurve[j];
    }
}

}  // namespace dravenna
