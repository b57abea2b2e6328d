// The handling presets: applying one when the type changes, and the per-frame handling each type
// keeps running while the car is on the ground.
#include <cmath>

#include "game/vehicle/HandlingPreset.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

// Each call compares the chosen handling type with the last one seen, loads that type's preset
// when it has changed, then runs the type's own per-frame adjustments on the values the preset
// left. Clearing setControllerType forces the same reload without a type change. The preset must
// go in first, because the per-frame step starts from wheelStiffness and the stored friction
// curves and moves them on from frame to frame. That step also relies on results gathered
// elsewhere: isGround and wheelHits from CarHit, carSpeed from Engine.
void VehicleController::Controller() {
    if (controllerType != previousControllerType) {
        previousControllerType = controllerType;
        setControllerType = false;
    }
    // previousControllerType starts as Default with setControllerType false, so the template's
    // preset is always applied on the first frame.
    if (!setControllerType) ApplyPreset();
    LoadControllerData();
}

// The car-wide settings are written inside the wheel loop, so later passes repeat the same values
// and an empty wheel list applies none of them. Reloading also discards whatever the per-frame
// handling had done to the stiffness and the curves.
void VehicleController::ApplyPreset() {
    const HandlingPreset& p = HandlingPresetFor(controllerType);
    for (size_t i = 0; i < allWheelColliders.size(); ++i) {
        steeringAngleStart = p.steeringAngleStart;
        steeringLock = p.steeringLock;
        steeringSensitivity = p.steeringSensitivity;
        wheelStiffness = p.wheelStiffness;
        driftHelper = p.driftHelper;
        antiLockBrake = p.antiLockBrake;
        electronicStability = p.electronicStability;
        steerHelper = p.steerHelper;
        tractionHelper = p.tractionHelper;
        setAntiLockBrake = p.setAntiLockBrake;
        setElectronicStability = p.setElectronicStability;
        setSteerHelper = p.setSteerHelper;
        setTractionHelper = p.setTractionHelper;
        setDriftHelper = p.setDriftHelper;
        // The camera is only ever switched on here; a preset without a drift camera leaves it as
        // it was.
        if (p.driftCamera) {
            driftCamera = true;
            if (DriverInputs* d = driver()) d->kamera = true;
        }
        if (carRigidbody) {
            // Arcade and Classic raise the drag as they run and the other types never touch it, so
            // it has to return to its base value here.
            carRigidbody->drag = 0.05f;
            carRigidbody->angularDrag = p.angularDrag;
        }
        driftAngle = 0.0f;
        if (i < forwardFrictionCurve.size()) forwardFrictionCurve[i] = p.forward;
        if (i < sidewaysFrictionCurve.size()) {
            sidewaysFrictionCurve[i] = p.sideways;
            // wheelStiffness replaces the stiffness carried by the preset's sideways curve, so the
            // curve and the field that Simulator and Classic work from start out equal.
            sidewaysFrictionCurve[i].stiffness = wheelStiffness;
        }
        if (WheelCollider* wheel = ColliderOf(allWheelColliders[i])) {
            if (i < forwardFrictionCurve.size()) wheel->forwardFriction = forwardFrictionCurve[i];
            if (i < sidewaysFrictionCurve.size()) wheel->sidewaysFriction = sidewaysFrictionCurve[i];
        }
        // The tuning panel shows the aid settings the preset has just written.
        if (DriverInputs* d = driver(); d && d->handlingApplied) d->handlingApplied();
    }
    setControllerType = true;
}

// CarHit fills wheelHits in the order of allWheelColliders, so index 2 is that list's third wheel.
// An airborne wheel has stored an empty hit and reads as no slip.
float VehicleController::RearLeftSlip() const { return wheelHits.size() > 2 ? wheelHits[2].sidewaysSlip : 0.0f; }

float VehicleController::CurrentYaw() const { return transform()->eulerAngles().y; }

// Turns the velocity by a share of the heading change since the last call, keeping its length.
// With steerHelper 0.5 and strength 0.75, a heading going from 90 to 94 degrees turns the velocity
// by 4 * 0.5 * 0.75 = 1.5 degrees.
void VehicleController::YawHold(float strength) {
    const float yaw = CurrentYaw();
    // Small heading changes drag the velocity round with the car, so it follows its nose; a jump
    // over the 0/360 seam (or a spin) is left alone.
    if (std::fabs(vehicleRotation - yaw) < 10.0f && !handbrakeKey && carRigidbody) {
        const Quaternion turn = Quaternion::AngleAxis((yaw - vehicleRotation) * steerHelper * strength, Vector3::up());
        carRigidbody->SetVelocity(turn * carRigidbody->velocity());
    }
    // Stored even when the turn was skipped; otherwise one large jump would leave a stale heading
    // and block the following calls too.
    vehicleRotation = yaw;
}

void VehicleController::SmoothAngularDrag(float target) {
    // currentValue and velocity carry the smoothing from call to call. It starts from
    // currentValue, not from the body's present angular drag, so the preset's figure is replaced
    // at the first call.
    currentValue = Mathf::SmoothDamp(currentValue, target, velocity, smoothTime, Mathf::Infinity, Time::deltaTime());
    if (carRigidbody) carRigidbody->angularDrag = currentValue;
}

void VehicleController::ApplyArcadeDrag() {
    if (!carRigidbody) return;
    // Drag grows with speed and steering, which scrubs speed in fast corners instead of sliding.
    const float speedShare = maxSpeed != 0.0f ? Mathf::Clamp01(carSpeed / maxSpeed) : 0.0f;
    const float steerShare = Mathf::Clamp01(std::fabs(steerInput) * steeringAngle / 75.0f);
    // Ranges from 0.05 to 1. At half of top speed with 37.5 degrees of steering the shares are 0.5
    // and 0.5, giving 0.05 + 0.95 * 0.25 = 0.2875. Driving straight leaves only the base drag.
    carRigidbody->drag = 0.05f + 0.95f * Mathf::Clamp01(speedShare * steerShare);
}

void VehicleController::LoadControllerData() {
    const float dt = Time::deltaTime();
    switch (controllerType) {
        case ControllerType::Simulator: {
            // As in the other types that check for ground, leaving early keeps the last drag and
            // friction in force until all wheels are down again.
            if (!isGround) return;
            SmoothAngularDrag(handbrakeKey ? 0.25f : 1.75f);
            for (size_t i = 0; i < frontWheelColliders.size() && i < sidewaysFrictionCurve.size(); ++i) {
                // Front and rear wheels share the same curve slots, and the rear loop leaves its
                // own stiffness in them, so the front value must be written afresh every frame.
                sidewaysFrictionCurve[i].stiffness = wheelStiffness;
                if (WheelCollider* w = ColliderOf(frontWheelColliders[i])) w->sidewaysFriction = sidewaysFrictionCurve[i];
            }
            // A stiffer rear keeps the car stable; the handbrake takes that margin away.
            for (size_t j = 0; j < rearWheelColliders.size() && j < sidewaysFrictionCurve.size(); ++j) {
                sidewaysFrictionCurve[j].stiffness = handbrakeKey ? wheelStiffness : wheelStiffness + 0.25f;
                if (WheelCollider* w = ColliderOf(rearWheelColliders[j])) w->sidewaysFriction = sidewaysFrictionCurve[j];
            }
            break;
        }
        case ControllerType::Drift:
            if (!isGround) return;
            // With the helper off, vehicleRotation is not followed either.
            if (setSteerHelper) YawHold(0.75f);
            driftAngle = 0.0f;
            break;
        case ControllerType::DriftPro: {
            if (!isGround) return;
            // The faster the car moves sideways, the less grip it has: slides get easier to hold.
            const float x = carRigidbody ? transform()->InverseTransformDirection(carRigidbody->velocity()).x : 0.0f;
            // Squaring treats slides to the left and right alike. At 10 m/s sideways q is 0.5, so
            // f and g are both 0.5 and the sideways curves reach their floor.
            const float q = x * x / 200.0f;
            const float f = 1.0f - q;
            const float g = 0.75f - q / 2.0f;
            for (const Ref<WheelAlignment>& ref : frontWheelColliders) {
                WheelCollider* w = ColliderOf(ref);
                if (!w) continue;
                WheelFrictionCurve fwd = w->forwardFriction;
                // Front drive grip may fall to 0.1, far below the 0.5 floor used for sideways grip
                // and for the rear wheels.
                fwd.extremumValue = Mathf::Clamp(f, 0.1f, 1.0f);
                fwd.asymptoteValue = Mathf::Clamp(g, 0.1f, 0.75f);
                w->forwardFriction = fwd;
                WheelFrictionCurve side = w->sidewaysFriction;
                side.extremumValue = Mathf::Clamp(f, 0.5f, 1.0f);
                side.asymptoteValue = Mathf::Clamp(g, 0.5f, 0.75f);
                w->sidewaysFriction = side;
            }
            for (const Ref<WheelAlignment>& ref : rearWheelColliders) {
                WheelCollider* w = ColliderOf(ref);
                if (!w) continue;
                WheelFrictionCurve fwd = w->forwardFriction;
                fwd.extremumValue = Mathf::Clamp(f, 0.5f, 1.0f);
                // Fixed, so the grip of a spinning rear wheel does not fade with sideways speed.
                fwd.asymptoteValue = 0.8f;
                w->forwardFriction = fwd;
                WheelFrictionCurve side = w->sidewaysFriction;
                side.extremumValue = Mathf::Clamp(f, 0.5f, 1.0f);
                side.asymptoteValue = Mathf::Clamp(g, 0.5f, 0.75f);
                w->sidewaysFriction = side;
            }
            // The front wheels counter-steer by the rear slip.
            const float slip = RearLeftSlip();
            // Slip up to 0.25 either way is ignored, so driftAngle stays at zero in ordinary
            // cornering.
            driftAngle = (carSpeed > 1.0f && std::fabs(slip) > 0.25f && setDriftHelper) ? slip : 0.0f;
            break;
        }
        case ControllerType::Arcade:
            if (!isGround) return;
            ApplyArcadeDrag();
            SmoothAngularDrag(handbrakeKey ? 0.75f : 1.75f);
            YawHold(0.75f);
            break;
        case ControllerType::Fun:
            if (!isGround) return;
            YawHold(0.75f);
            driftAngle = 0.0f;
            break;
        case ControllerType::Driver:
        case ControllerType::Default:
            break;
        case ControllerType::Classic: {
            if (!isGround) return;
            ApplyArcadeDrag();
            YawHold(0.75f);
            // A long slide wears the side grip down to half over five seconds; it comes back as
            // slowly once the car runs straight again.
            if (std::fabs(RearLeftSlip()) > 0.1f && carSpeed > 30.0f) {
                // The guard keeps a stiffness already at or below 1 from being lifted to 1 by the
                // Max.
                if (wheelStiffness > 1.0f) wheelStiffness = Mathf::Max(1.0f, wheelStiffness - dt / 5.0f);
            } else {
                wheelStiffness = Mathf::MoveTowards(wheelStiffness, 2.0f, dt / 5.0f);
            }
            const bool braking = handbrakeKey || brakeKey;
            const float targetExtremumSlip = braking ? 1.0f : 1.1f;
            const float targetExtremumValue = braking ? 2.0f : 3.0f;
            const float targetAsymptoteSlip = 1.0f;
            const float targetAsymptoteValue = braking ? 1.0f : 2.0f;
            // A 0.02 s frame covers a fifth of the remaining gap: on braking, an extremum value of
            // 3 goes to 2.8 first. Frames of 0.1 s or longer land on the target at once.
            const float k = Mathf::Clamp01(dt * 10.0f);
            for (size_t i = 0; i < allWheelColliders.size() && i < sidewaysFrictionCurve.size(); ++i) {
                // A reference, because each blend must continue from the stored result of the
                // previous frame.
                WheelFrictionCurve& c = sidewaysFrictionCurve[i];
                c.extremumSlip = Mathf::Lerp(c.extremumSlip, targetExtremumSlip, k);
                c.extremumValue = Mathf::Lerp(c.extremumValue, targetExtremumValue, k);
                c.asymptoteSlip = Mathf::Lerp(c.asymptoteSlip, targetAsymptoteSlip, k);
                c.asymptoteValue = Mathf::Lerp(c.asymptoteValue, targetAsymptoteValue, k);
                c.stiffness = wheelStiffness;
                if (WheelCollider* w = ColliderOf(allWheelColliders[i])) w->sidewaysFriction = c;
            }
            break;
        }
    }
}

}  // namespace dravenna
