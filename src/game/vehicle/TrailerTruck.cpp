/*
 * Makes a towed trailer follow its towing car: Update passes on grip and wheel look, and each
 * physics step sets drive torque, then brake torque, then anti-roll forces. Wheels, Engine and
 * Brake read the car through vehicleController, which the hitch sets on coupling and clears on
 * uncoupling; without it they return and leave the wheels' last values standing. AntiRoll needs
 * only the trailer's own body, found in Awake, so its bars also run on an uncoupled trailer.
 * Wheels are addressed by index, so their order matters to the drive cut-off and the bars.
 */
#include "game/vehicle/TrailerTruck.h"

#include <cmath>

#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/WheelHit.h"

namespace dravenna {
using namespace vorin;

void TrailerTruck::Awake() { carRigidbody = GetComponent<Rigidbody>(); }

void TrailerTruck::Start() {
    Rigidbody* body = carRigidbody;
    if (!body) return;
    body->interpolation = RigidbodyInterpolation::None;
    body->interpolation = RigidbodyInterpolation::Interpolate;
    // The marker's local position carries no scale of its own parent, so it is multiplied in: a
    // height of -0.5 on a trailer scaled by 2 becomes -1.
    if (Transform* com = centerOfMass) body->SetCenterOfMass(Vector3::Scale(com->localPosition(), transform()->localScale()));
}

void TrailerTruck::Update() { Wheels(); }

void TrailerTruck::FixedUpdate() {
    Engine();
    Brake();
    AntiRoll();
}

WheelCollider* TrailerTruck::ColliderOf(const Ref<WheelAlignment>& wheel) {
    const WheelAlignment* w = wheel.get();
    return w ? w->wheelCollider.get() : nullptr;
}

float TrailerTruck::WheelRpm(size_t i) const {
    const WheelCollider* w = i < wheelColliders.size() ? ColliderOf(wheelColliders[i]) : nullptr;
    return w ? std::fabs(w->rpm()) : 0.0f;
}

void TrailerTruck::Wheels() {
    const VehicleController* truck = vehicleController;
    if (!truck) return;
    // Grip by the truck's handling: a drifting truck lets its trailer slide with it.
    const float sideways = truck->controllerType == VehicleController::ControllerType::Drift ? 1.25f : 3.0f;
    for (const Ref<WheelAlignment>& wheel : wheelColliders) {
        WheelCollider* c = ColliderOf(wheel);
        if (!c) continue;
        // The curve is read, changed in one field and written back, so the rest of its shape stays
        // as the wheel had it.
        WheelFrictionCurve forward = c->forwardFriction;
        forward.stiffness = 1.75f;
        c->forwardFriction = forward;
        WheelFrictionCurve side = c->sidewaysFriction;
        side.stiffness = sideways;
        c->sidewaysFriction = side;
    }
    // The truck's wheel modifications show on the trailer too.
    const WheelAlignment* first = truck->allWheelColliders.empty() ? nullptr : truck->allWheelColliders[0].get();
    if (!first) return;
    for (const Ref<WheelAlignment>& wheel : wheelColliders) {
        WheelAlignment* w = wheel;
        if (!w) continue;
        w->wheelSize = first->wheelSize;
        w->wheelSide = first->wheelSide;
        w->wheelDistance = first->wheelDistance;
    }
}

void TrailerTruck::Engine() {
    const VehicleController* truck = vehicleController;
    if (!truck) return;
    const bool tooFast = truck->carSpeed > truck->maxSpeed;
    // Either front wheel above the limit cuts the drive to the whole trailer. A missing wheel
    // reads 0 and so cannot trip it.
    const bool frontSpins = WheelRpm(0) > kMaxFrontWheelRpm || WheelRpm(1) > kMaxFrontWheelRpm;
    for (size_t i = 0; i < wheelColliders.size(); ++i) {
        WheelCollider* c = ColliderOf(wheelColliders[i]);
        if (!c) continue;
        float torque = 0.0f;
        if (tooFast || frontSpins) {
            torque = 0.0f;
        } else if (truck->isReverse) {
            if (truck->carSpeed < truck->maxReverseSpeed && WheelRpm(i) < kMaxFrontWheelRpm)
                torque = truck->engineTorque * 0.5f * truck->motorInput;
        } else {
            // The curve's value divides the torque: engineTorque 400, full throttle and a value of
            // 2 give 400 * 0.25 * 1 / 2 = 50 on each wheel. A value of 0 leaves the torque at 0
            // instead of dividing by it.
            const float divisor = truck->gearTorqueCurve.Evaluate(static_cast<float>(truck->currentGear));
            if (divisor != 0.0f) torque = truck->engineTorque * 0.25f * Mathf::Clamp01(truck->motorInput) / divisor;
        }
        c->motorTorque = torque;
    }
}

void TrailerTruck::Brake() {
    const VehicleController* truck = vehicleController;
    if (!truck) return;
    float torque;
    // The order of the cases is their priority, so the handbrake wins over throttle and foot
    // brake. With a brakeTorque of 3000 the handbrake gives 1000, the foot brake 600 and free
    // rolling 40.
    if (truck->handbrakeKey) {
        torque = truck->brakeTorque / 3.0f;
    } else if (truck->motorInput != 0.0f || truck->changingGear || truck->brakeKey) {
        // Reversing with the automatic gearbox the brake pedal is the throttle: no brake then.
        torque = truck->brakeKey && (!truck->automaticGear || !truck->isReverse) ? truck->brakeTorque / 5.0f : 0.0f;
    } else {
        torque = truck->brakeTorque / 75.0f;  // rolling without input
    }
    for (const Ref<WheelAlignment>& wheel : wheelColliders)
        if (WheelCollider* c = ColliderOf(wheel)) c->brakeTorque = torque;
}

void TrailerTruck::AntiRoll() {
    Rigidbody* body = carRigidbody;
    if (!body) return;
    const size_t n = wheelColliders.size();
    // 1 means a fully extended spring. A wheel off the ground keeps it, and so counts as hanging
    // at full travel against its partner.
    std::vector<float> travel(n, 1.0f);
    std::vector<bool> touches(n, false);
    for (size_t i = 0; i < n; ++i) {
        WheelCollider* c = ColliderOf(wheelColliders[i]);
        WheelHit hit;
        if (!c || !c->GetGroundHit(hit) || c->suspensionDistance <= 0.0f) continue;
        touches[i] = true;
        const Vector3 h = c->transform()->InverseTransformPoint(hit.point);
        // A radius of 0.5, a suspension distance of 0.2 and a contact 0.6 below the collider's
        // origin give (0.6 - 0.5) / 0.2 = 0.5; 0 is fully compressed. The check above keeps the
        // divisor positive.
        travel[i] = (-h.y - c->radius) / c->suspensionDistance;
    }
    for (size_t i = 0; i + 1 < n; i += 2) {
        // Travel of 0.2 on the left and 0.6 on the right with antiRoll 10000 gives f = -4000: the
        // more compressed left side is pushed up by 4000 and the right side down by as much. A
        // wheel in the air gets no force.
        const float f = (travel[i] - travel[i + 1]) * antiRoll;
        WheelCollider* left = ColliderOf(wheelColliders[i]);
        WheelCollider* right = ColliderOf(wheelColliders[i + 1]);
        if (touches[i] && left) body->AddForceAtPosition(left->transform()->up() * -f, left->transform()->position());
        if (touches[i + 1] && right) body->AddForceAtPosition(right->transform()->up() * f, right->transform()->position());
    }
    // The trailer's front axle turns it with the truck's steering.
    const VehicleController* truck = vehicleController;
    if (truck && n >= 2 && touches[0] && touches[1]) body->AddTorque(transform()->up() * (truck->steerInput * kYawTorque));
}

void TrailerTruck::Reflect(TypeInfo& t) {
    using T = TrailerTruck;
    t.Field("antiRoll", &T::antiRoll);
}

}  // namespace dravenna
