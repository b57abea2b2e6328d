/*
 * Wraps a Bullet body whose frame sits at the centre of mass, while callers work with the object's
 * origin, so poses pass through com_ on the way in and out. Forces and accelerations gather in
 * linearAccel_ and angularAccel_ for the step; impulses and velocity changes alter Bullet's
 * velocities at once. Without a body, velocities read as zero and poses come from the transform.
 */
#include "vorin/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/SprungMass.h"

namespace vorin {

// Runs once; an existing body is kept. The empty shape and unit inertia are placeholders, and the
// mass floor matters because Bullet treats zero mass as static.
void Rigidbody::EnsureBody() {
    if (body_) return;
    emptyShape_ = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(std::max(1e-7f, mass), nullptr, emptyShape_.get(),
                                                  btVector3(1, 1, 1));
    info.m_linearDamping = 0;  // drag is ours (PhysicsWorld::Integrate)
    info.m_angularDamping = 0;
    info.m_additionalDamping = false;
    body_ = std::make_unique<btRigidBody>(info);
    // Leads from a Bullet body back to its component.
    body_->setUserPointer(this);
    body_->setUserIndex(2);
    body_->setFlags(BT_DISABLE_WORLD_GRAVITY);  // no gyroscopic term either
}

void Rigidbody::OnEnable() { PhysicsWorld::Acquire().Register(this); }

void Rigidbody::OnDisable() { Unregister(); }

// Shared by OnDisable and the destructor. Instance() may be null, and then there is no world to
// leave.
void Rigidbody::Unregister() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() { Unregister(); }

// Places the Bullet body (whose frame sits at the centre of mass) for the object pose p, q.
void Rigidbody::SetBulletPose(Vector3 p, Quaternion q, bool teleport) {
    if (!body_) return;
    // With com_ (0, 0.5, 0) and no rotation, an object at height 1 puts the Bullet body at height
    // 1.5.
    btTransform tr = ToBt(p + q * com_, q);
    // Bullet derives a kinematic body's velocity from the gap between its interpolation and world
    // transforms. A teleport sets both, so the jump is not taken for motion.
    if (isKinematic) {
        body_->setWorldTransform(tr);
        if (teleport) body_->setInterpolationWorldTransform(tr);
    } else {
        body_->setCenterOfMassTransform(tr);  // also refreshes the world inertia
    }
    if (inWorld_) {
        body_->activate(true);
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->dynamics().UpdateBounds(body_.get());
    }
}

Vector3 Rigidbody::velocity() const { return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::zero(); }

// Setting zero does not wake a sleeping body.
void Rigidbody::SetVelocity(Vector3 v) {
    if (!body_) return;
    body_->setLinearVelocity(ToBt(v));
    if (v.sqrMagnitude() > 0) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::zero(); }

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!body_) return;
    float len = w.magnitude();
    // Scaling the whole vector keeps the spin axis: with the limit at 7, (0, 14, 0) becomes (0, 7,
    // 0).
    if (len > maxAngularVelocity && len > 0) w *= maxAngularVelocity / len;
    body_->setAngularVelocity(ToBt(w));
    if (len > 0) body_->activate(true);
}

Vector3 Rigidbody::position() const {
    if (!body_ || !registered_) return transform()->position();
    const btTransform& tr = body_->getWorldTransform();
    // Inverse of the offset in SetBulletPose: takes the rotated com_ back off to reach the
    // object's origin.
    return FromBt(tr.getOrigin()) - FromBt(tr.getRotation()) * com_;
}

Quaternion Rigidbody::rotation() const {
    if (!body_ || !registered_) return transform()->rotation();
    return FromBt(body_->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vector3 p) {
    Quaternion q = rotation();
    SetBulletPose(p, q, true);
    transform()->SetPosition(p);
    // Read back after the write, so the synced pose and change count describe this very write.
    syncedPosition_ = transform()->position();
    syncedRotation_ = transform()->rotation();
    syncedChange_ = transform()->changeCount();
    // Both stepped poses become the new one, leaving no old pose to blend from after a teleport.
    prevPosition_ = currPosition_ = syncedPosition_;
    prevRotation_ = currRotation_ = syncedRotation_;
}

void Rigidbody::SetRotation(Quaternion q) {
    // Read before the pose changes: the turn is about the object's origin, so the Bullet body's
    // own origin swings round when com_ is not zero.
    Vector3 p = position();
    SetBulletPose(p, q, true);
    transform()->SetRotation(q);
    syncedPosition_ = transform()->position();
    syncedRotation_ = transform()->rotation();
    syncedChange_ = transform()->changeCount();
    prevPosition_ = currPosition_ = syncedPosition_;
    prevRotation_ = currRotation_ = syncedRotation_;
}

// Only stores the target; a second call before it is consumed replaces the first.
void Rigidbody::MovePosition(Vector3 p) {
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    moveRotation_ = Quaternion::Normalize(q);
    hasMoveRotation_ = true;
}

void Rigidbody::SetCenterOfMass(Vector3 localCom) {
    // The pose must be read while com_ still holds the old value, or position() would apply the
    // new offset to the old Bullet pose and shift the object.
    Vector3 p = position();
    Quaternion q = rotation();
    com_ = localCom;
    comExplicit_ = true;
    shapeDirty_ = true;
    SetBulletPose(p, q, true);
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkQueryStale();
}

// com_ keeps its present value here; the dirty flag marks the shape for rebuilding.
void Rigidbody::ResetCenterOfMass() {
    comExplicit_ = false;
    shapeDirty_ = true;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->MarkQueryStale();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!body_ || !registered_) return transform()->TransformPoint(com_);
    return FromBt(body_->getCenterOfMassPosition());
}

Vector3 Rigidbody::inertiaTensor() const { return inertia_; }

// With 100 kg, a Force of 300 adds 3 m/s^2 to the pending sum, while an Impulse of 300 changes the
// velocity by 3 m/s immediately. The immediate modes apply Bullet's linear factor here; the
// pending sum is stored without it.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    if (!body_ || isKinematic) return;
    float m = std::max(1e-7f, mass);
    switch (mode) {
        case ForceMode::Force: linearAccel_ += f / m; break;
        case ForceMode::Acceleration: linearAccel_ += f; break;
        case ForceMode::Impulse: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f / m) * body_->getLinearFactor()); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(f) * body_->getLinearFactor()); break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 f, ForceMode mode) { AddForce(rotation() * f, mode); }

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    if (!body_ || isKinematic) return;
    btVector3 bt = ToBt(t);
    switch (mode) {
        // Converted with the world inertia at the time of the call, so a later turn before the
        // step does not alter what was gathered.
        case ForceMode::Force: angularAccel_ += FromBt(body_->getInvInertiaTensorWorld() * bt); break;
        case ForceMode::Acceleration: angularAccel_ += t; break;
        case ForceMode::Impulse:
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      body_->getInvInertiaTensorWorld() * bt * body_->getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            body_->setAngularVelocity(body_->getAngularVelocity() + bt * body_->getAngularFactor());
            break;
    }
    body_->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(Vector3 f, Vector3 p, ForceMode mode) {
    if (!body_ || isKinematic) return;
    AddForce(f, mode);
    // The lever arm starts at the centre of mass, so a force whose line passes through it adds no
    // torque.
    AddTorque(Vector3::Cross(p - worldCenterOfMass(), f), mode);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 p) const {
    if (!body_) return Vector3::zero();
    return velocity() + Vector3::Cross(angularVelocity(), p - worldCenterOfMass());
}

Vector3 Rigidbody::GetRelativePointVelocity(Vector3 localPoint) const {
    return GetPointVelocity(transform()->TransformPoint(localPoint));
}

// The reference is to the member cache, which a later call with other offsets or another mass
// overwrites.
const std::vector<float>& Rigidbody::SprungShares(const std::vector<Vector3>& offsets, float totalMass) {
    // Bit for bit, so the shares are exactly what a fresh solve would give.
    const bool same = sprungOffsets_.size() == offsets.size() && sprungForMass_ == totalMass &&
                      std::memcmp(offsets.data(), sprungOffsets_.data(), offsets.size() * sizeof(Vector3)) == 0;
    if (!same) {
        sprungShares_ = ComputeSprungMasses(offsets, totalMass);
        sprungOffsets_ = offsets;
        sprungForMass_ = totalMass;
    }
    return sprungShares_;
}

bool Rigidbody::IsSleeping() const { return body_ && registered_ && !body_->isActive(); }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

void Rigidbody::Sleep() {
    // A body with wheels is never put to sleep by this call.
    if (!body_ || !wheels_.empty() || isKinematic) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // The forced variant sets the state even where Bullet's ordinary setter would refuse.
    body_->forceActivationState(ISLAND_SLEEPING);
}

}  // namespace vorin
