// Ignition, the speed-banded automatic gearbox, the engine step and the rear differential. There is
// no engine-revolution state: the gearbox decides by road speed alone.
#include <cmath>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

namespace {

// Torque share of a driven wheel: the left and right wheels of the driven set follow the
// differential; with all four driven, wheels 0 and 2 are the left ones.
float DifferentialRatio(VehicleController::DriveType type, size_t index, float left, float right) {
    if (type == VehicleController::DriveType::FourWheelDrive) return index % 2 == 0 ? left : right;
    if (index == 0) return left;
    if (index == 1) return right;
    return 1.0f;
}

// The throttle pulled back counts as stopped below this forward speed, m/s.
constexpr float kReverseRestSpeed = 0.5f;
// Held on at rest this long, s, the pulled-back throttle turns from brake into reverse.
constexpr float kReverseHoldOn = 0.5f;
// Reverse drops out if the car rolls forward faster than this, m/s.
constexpr float kReverseDropOut = 1.0f;
// The rev limiter lets a driven wheel reach this share of its curve's extremum slip, plus kSlipLead.
constexpr float kGripShare = 0.65f;
constexpr float kSlipLead = 0.5f;  // m/s

}  // namespace

// Pulled back while the car rolls forward, the throttle is the foot brake; reverse engages once
// the car is at rest, at a fresh pull or when the pull is held on there, and stays in while the
// pull lasts. Returns the motor input to use.
float VehicleController::GateReverse(float requested) {
    if (requested >= 0.0f) {
        reverseHeld = reverseEngaged = reverseBrake = false;
        reverseRestTime = 0.0f;
        return requested;
    }
    const bool freshPull = !reverseHeld;
    reverseHeld = true;
    if (reverseEngaged && lastVelocity > kReverseDropOut) reverseEngaged = false;
    if (!reverseEngaged) {
        if (lastVelocity > kReverseRestSpeed) {
            reverseRestTime = 0.0f;
        } else {
            reverseRestTime += Time::deltaTime();
            reverseEngaged = freshPull || lastVelocity < -kReverseRestSpeed || reverseRestTime >= kReverseHoldOn;
        }
    }
    reverseBrake = !reverseEngaged;
    return reverseEngaged ? requested : 0.0f;
}

// The rev limiter: the surface speed a driven wheel's motor may spin it up to (m/s). It leads the
// road speed (counted no higher than the top of the gear's band) by the slip at which the wheel's
// forward curve is nearly at its grip, so a stiff tyre stays below its smoke and a tyre built to
// slide may slide. Wheelspin is then a slip the throttle modulates, not a wheel racing at many
// times the road speed.
float VehicleController::RevLimit(const WheelCollider& wheel, float bandTop) const {
    const float slip = Mathf::Clamp(kGripShare * wheel.forwardFriction.extremumSlip, 0.05f, 0.8f);
    return std::fmin(bandTop, std::fabs(lastVelocity)) / (1.0f - slip) + kSlipLead;
}

void VehicleController::Engine() {
    const float dt = Time::deltaTime();
    if (!carRigidbody) return;
    const Vector3 bodyVelocity = carRigidbody->velocity();
    carSpeed = 2.0f * bodyVelocity.magnitude();
    isMoving = carSpeed > 5.0f;
    const Vector3 local = transform()->InverseTransformDirection(bodyVelocity);
    lastVelocity = local.z;
    // While the pulled-back throttle is still braking the car to rest the box is not in reverse.
    isReverse = !reverseBrake && lastVelocity <= 1.0f && motorInput <= 0.0f;

    if (!canControl) {
        // A stopped engine lets go of the wheels over about a third of a second.
        for (const Ref<WheelAlignment>& ref : allWheelColliders)
            if (WheelCollider* w = ColliderOf(ref)) w->motorTorque = Mathf::Lerp(w->motorTorque, 0.0f, Mathf::Clamp01(dt * 3.0f));
        return;
    }

    const std::vector<Ref<WheelAlignment>>& driven = driveType == DriveType::FrontWheelDrive ? frontWheelColliders
                                                    : driveType == DriveType::RearWheelDrive ? rearWheelColliders
                                                                                             : allWheelColliders;
    const float upperSpeed = static_cast<size_t>(currentGear + 1) < gearSpeed.size() && currentGear >= 0
                                 ? gearSpeed[static_cast<size_t>(currentGear + 1)]
                                 : maxSpeed;
    const float torqueDivisor = gearTorqueCurve.Evaluate(static_cast<float>(currentGear));
    // The assist is mass-independent; four driven wheels share a quarter of it each.
    const float assistDivisor = driveType == DriveType::FourWheelDrive ? 4000.0f : 1000.0f;
    const Vector3 forward = transform()->forward();

    for (size_t i = 0; i < driven.size(); ++i) {
        WheelCollider* wheel = ColliderOf(driven[i]);
        const float ratio = DifferentialRatio(driveType, i, differantialRatioLeft, differantialRatioRight);
        if (wheel) {
            float torque = 0.0f;
            // Past the current gear's band the wheels coast: this is what the quarter-second
            // gear change feels like.
            if (carSpeed > maxSpeed || carSpeed > upperSpeed) {
                torque = 0.0f;
            } else if (!isReverse) {
                torque = engineTorque * Mathf::Clamp01(motorInput * ratio) / torqueDivisor;
                wheel->motorSpeedLimit = RevLimit(*wheel, upperSpeed / 2.0f);
            } else {
                torque = (carSpeed < maxReverseSpeed && std::fabs(wheel->rpm()) < 3000.0f)
                             ? engineTorque * 0.5f * motorInput
                             : 0.0f;
                wheel->motorSpeedLimit = RevLimit(*wheel, maxReverseSpeed / 2.0f);
            }
            wheel->motorTorque = torque;
        }

        float assist = 0.0f;
        if (carSpeed >= maxSpeed) assist = 0.0f;
        else if (motorInput > 0.0f) assist = motorInput;
        else if (carSpeed < maxReverseSpeed) assist = motorInput;
        const float speedShare = maxSpeed != 0.0f ? Mathf::Clamp01(carSpeed / maxSpeed) : 1.0f;
        carRigidbody->AddForce(forward * (assist * (1.0f - speedShare) * engineTorque / assistDivisor),
                               ForceMode::Acceleration);
        // Boost is an ordinary force (N), so heavier cars feel it less.
        if (boostKey && isGround) carRigidbody->AddForce(forward * 8000.0f);
        else carRigidbody->AddForce(Vector3::zero());
    }
}

void VehicleController::ShiftGears() {
    if (!isGround) return;
    const size_t next = static_cast<size_t>(currentGear + 1);
    const float frontLeftRpm = !frontWheelColliders.empty() && ColliderOf(frontWheelColliders[0]) ? ColliderOf(frontWheelColliders[0])->rpm() : 0.0f;
    // A front wheel turning backwards means the car is not really driving forward: no upshift.
    if (currentGear < totalGears - 1 && !changingGear && next < gearSpeed.size() && carSpeed > gearSpeed[next] &&
        frontLeftRpm >= 0.0f) {
        StartCoroutine(ChangingGear(currentGear + 1));
        return;
    }
    if (currentGear > 0 && !changingGear && static_cast<size_t>(currentGear) < gearMinSpeed.size() &&
        carSpeed <= gearMinSpeed[static_cast<size_t>(currentGear)]) {
        StartCoroutine(ChangingGear(currentGear - 1));
    }
}

Routine VehicleController::ChangingGear(int gearChanger) {
    changingGear = true;
    if (gearSound && !gearSound->isPlaying()) gearSound->Play();
    // The old gear stays engaged through the pause.
    co_await waitTwoSeconds;
    currentGear = gearChanger;
    changingGear = false;
}

void VehicleController::StartEngine() {
    if (canControl && startEngineKey) {
        if (engineStartSound) engineStartSound->Stop();
        canControl = false;
    } else if (!canControl && startEngineKey) {
        if (engineStartSound) engineStartSound->Play();
        // The starter turns for a second before the engine runs. Two presses in that second
        // schedule two starts; the second finds the engine already on.
        Invoke([this] { ShouldTheEngineStart(); }, 1.0f, "ShouldTheEngineStart");
    }
    // One press of the on-screen ignition acts once.
    if (DriverInputs* d = driver()) d->ignition = false;
}

void VehicleController::ShouldTheEngineStart() { canControl = true; }

void VehicleController::Differential() {
    WheelCollider* rearLeft = rearWheelColliders.size() >= 2 ? ColliderOf(rearWheelColliders[0]) : nullptr;
    WheelCollider* rearRight = rearWheelColliders.size() >= 2 ? ColliderOf(rearWheelColliders[1]) : nullptr;
    if (!rearLeft || !rearRight) return;
    const float left = std::fabs(rearLeft->rpm());
    const float right = std::fabs(rearRight->rpm());
    const float sum = left + right;
    differantialDifference = Mathf::Clamp(right - left, -50.0f, 50.0f);
    // The slower wheel loses torque share once the wheels differ by more than 5 rpm; with both
    // wheels at rest the quotients are unbounded and both shares are whole.
    if (sum == 0.0f) {
        differantialRatioRight = 1.0f;
        differantialRatioLeft = 1.0f;
        return;
    }
    differantialRatioRight = Mathf::Clamp01((sum + 5.0f + differantialDifference) / sum);
    differantialRatioLeft = Mathf::Clamp01((sum + 5.0f - differantialDifference) / sum);
}

}  // namespace dravenna
