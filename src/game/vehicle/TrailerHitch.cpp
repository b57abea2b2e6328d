/*
 * Spawns a truck's trailer, ties it to the truck with a joint, and parks it when the tie is
 * released. Start leads through BringOutTrailer to a forced Couple; after that ToggleCoupling
 * switches between Couple and Uncouple, and FixedUpdate acts on the result. The coupled flag picks
 * its branch: reseat a trailer that was left behind, or brake a parked one until it can be held
 * still. The trailer reference is null when nothing was brought out, and these paths check it
 * first.
 */
#include "game/vehicle/TrailerHitch.h"

#include "game/vehicle/TrailerTruck.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Template.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/HitchJoint.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {
using namespace vorin;

void TrailerHitch::Start() {
    const VehicleController* truck = GetComponent<VehicleController>();
    // No driver inputs: the garage, where the truck is on show alone.
    if (!truck || !truck->driver() || !trailerSlot || trailer) return;
    BringOutTrailer();
}

void TrailerHitch::BringOutTrailer() {
    const Template* t = Templates::Find(trailerTemplate);
    if (!t) {
        Log::Warning("TrailerHitch: there is no trailer template \"" + trailerTemplate + "\".");
        return;
    }
    // Straight behind the truck with its kingpin on the slot.
    const Quaternion rotation = transform()->rotation();
    // Solves slot = position + rotation * kingpin for the position. Without rotation, a slot at
    // (0, 1, -2) and a kingpin of (0, 1, 4) put the trailer's origin at (0, 0, -6).
    const Vector3 position = trailerSlot->position() - rotation * kingpin;
    GameObject* go = Instantiate(t, position, rotation);
    if (!go) return;
    if (Transform* parent = transform()->parent()) go->transform()->SetParent(parent, true);
    trailer = go->GetComponent<TrailerTruck>();
    if (!trailer) {
        Log::Warning("TrailerHitch: \"" + trailerTemplate + "\" has no TrailerTruck.");
        // Without the component the trailer reference stays null, so OnDestroy could not remove
        // this object later.
        Destroy(go);
        return;
    }
    Couple(true);
}

void TrailerHitch::SeatBehindTruck() {
    TrailerTruck* t = trailer;
    Rigidbody* body = t ? t->carRigidbody.get() : nullptr;
    if (!body || !trailerSlot) return;
    const Quaternion rotation = transform()->rotation();
    body->SetPosition(trailerSlot->position() - rotation * kingpin);
    body->SetRotation(rotation);
    const Rigidbody* truckBody = GetComponent<Rigidbody>();
    // Matching the truck's velocity leaves the joint no speed difference to pull out right after
    // the move.
    body->SetVelocity(truckBody ? truckBody->velocity() : Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
}

HitchJoint* TrailerHitch::Joint() const {
    TrailerTruck* t = trailer;
    return t ? t->GetComponent<HitchJoint>() : nullptr;
}

float TrailerHitch::kingpinDistance() const {
    const TrailerTruck* t = trailer;
    // Couple takes this as out of reach. FixedUpdate takes it as left behind, and SeatBehindTruck
    // then returns early for the missing slot.
    if (!t || !trailerSlot) return 1e9f;
    return (t->transform()->TransformPoint(kingpin) - trailerSlot->position()).magnitude();
}

bool TrailerHitch::Couple(bool force) {
    TrailerTruck* t = trailer;
    Rigidbody* truckBody = GetComponent<Rigidbody>();
    if (!t || !truckBody || !trailerSlot) return false;
    if (!force && kingpinDistance() > couplingReach) return false;
    // A trailer held at rest is kinematic and would not follow the joint, so it is released before
    // it is tied.
    if (Rigidbody* body = t->carRigidbody) body->isKinematic = false;
    restTime = 0.0f;
    // Uncouple only disables the joint, so an earlier one is looked for before another is added.
    HitchJoint* joint = Joint();
    if (!joint) joint = t->gameObject()->AddComponent<HitchJoint>();
    joint->connectedBody = truckBody;
    joint->anchor = kingpin;
    joint->connectedAnchor = transform()->InverseTransformPoint(trailerSlot->position());
    joint->yawLimit = yawLimit;
    joint->pitchLimit = pitchLimit;
    // Enabled last, so that a reused joint does not act with the anchors and limits of the
    // previous coupling.
    joint->SetEnabled(true);
    t->vehicleController = GetComponent<VehicleController>();
    coupled = true;
    return true;
}

void TrailerHitch::Uncouple() {
    if (HitchJoint* joint = Joint()) joint->SetEnabled(false);
    // With no towing car the trailer's Engine and Brake return early and do not overwrite the
    // parking torques set in FixedUpdate.
    if (TrailerTruck* t = trailer) t->vehicleController = nullptr;
    coupled = false;
}

void TrailerHitch::ToggleCoupling() {
    if (coupled) Uncouple();
    else Couple();
}

void TrailerHitch::Update() {
    const VehicleController* truck = GetComponent<VehicleController>();
    const DriverInputs* driver = truck ? truck->driver() : nullptr;
    if (!trailer || !driver || driver->isHuman) return;
    if (Input::GetKeyDown(KeyCode::U)) ToggleCoupling();
}

void TrailerHitch::FixedUpdate() {
    TrailerTruck* t = trailer;
    if (!t) return;
    if (coupled) {
        // The truck was put somewhere else in one step (a reset): the trailer comes along straight
        // behind it rather than being flung after it by the joint.
        if (kingpinDistance() > kReseatDistance) SeatBehindTruck();
        return;
    }
    // Parked: nothing drives it and every wheel holds. Once it has come to rest on its stand it is
    // held there, as a braked trailer on its legs does not creep.
    if (Rigidbody* body = t->carRigidbody) {
        const bool still = body->velocity().magnitude() < kRestSpeed && body->angularVelocity().magnitude() < kRestSpeed;
        // A single step at or above kRestSpeed starts the count again. With a 0.02 s step the hold
        // comes after about 50 still steps in a row.
        restTime = still ? restTime + Time::fixedDeltaTime() : 0.0f;
        if (restTime >= kRestTime) body->isKinematic = true;
    }
    for (const Ref<WheelAlignment>& wheel : t->wheelColliders) {
        WheelAlignment* w = wheel;
        WheelCollider* c = w ? w->wheelCollider.get() : nullptr;
        if (!c) continue;
        c->motorTorque = 0.0f;
        c->brakeTorque = parkingBrakeTorque;
    }
}

void TrailerHitch::OnDestroy() {
    // BringOutTrailer places the trailer beside the truck in the hierarchy, not under it, so it
    // has to be destroyed explicitly.
    if (TrailerTruck* t = trailer) Destroy(t->gameObject());
}

void TrailerHitch::Reflect(TypeInfo& t) {
    using H = TrailerHitch;
    t.Field("coupled", &H::coupled);
    t.Field("couplingReach", &H::couplingReach);
    t.Property("kingpinDistance", &H::kingpinDistance);
    t.Field("restTime", &H::restTime);
    t.Method("ToggleCoupling", &H::ToggleCoupling);
}

}  // namespace dravenna
