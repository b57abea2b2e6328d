/*
 * Registers the wheel with the physics world and turns its stored state into readings: spin rate,
 * ground contact and the pose for drawing.
 */
#include "vorin/physics/WheelCollider.h"

#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/PhysicsWorld.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {

void WheelCollider::OnEnable() { PhysicsWorld::Acquire().Register(this); }

void WheelCollider::OnDisable() {
    if (registered_)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Unregister(this);
}

WheelCollider::~WheelCollider() { OnDisable(); }

// One turn per second, 2 pi rad/s, reads as 60.
float WheelCollider::rpm() const { return omega_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Vector3 bodyPos;
    Quaternion bodyRot;
    Vector3 localCenter;
    Quaternion localRot;
    // An attached wheel uses the body's pose with the stored wheel frame; otherwise its own
    // transform and centre serve.
    if (owner_ && registered_) {
        bodyPos = owner_->position();
        bodyRot = owner_->rotation();
        localCenter = bodyCenter_;
        localRot = bodyRotation_;
    } else {
        bodyPos = transform()->position();
        bodyRot = transform()->rotation();
        localCenter = center;
        localRot = Quaternion::identity();
    }
    // In the air the wheel hangs at full travel.
    float extension = grounded_ ? extension_ : suspensionDistance;
    Quaternion wheelRot = bodyRot * localRot;
    position = bodyPos + bodyRot * localCenter - (wheelRot * Vector3::up()) * extension;
    // Rightmost applies first: spin about the axle, then steer, so the axle turns with the
    // steering.
    rotation = wheelRot * Quaternion::Euler(0, steerAngle, 0) * Quaternion::Euler(spinAngle_, 0, 0);
}

}  // namespace vorin
