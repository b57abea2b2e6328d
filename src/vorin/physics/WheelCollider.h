#pragma once
// A raycast wheel: suspension, tyre forces from friction curves, and wheel spin from motor and
// brake torque. It belongs to the nearest rigid body in its parents, which applies its forces.
#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/JointSpring.h"
#include "vorin/physics/WheelFrictionCurve.h"
#include "vorin/physics/WheelHit.h"

class btCollisionObject;

namespace vorin {

class Rigidbody;

class WheelCollider final : public Component {
    VORIN_COMPONENT(WheelCollider)

    Vector3 center;                    // wheel centre at the top of its travel, own frame, m
    float radius = 0.5f;               // m
    float mass = 20.0f;                // spin inertia 1/2 m r^2, kg
    float wheelDampingRate = 0.25f;    // N m s/rad, spin loss
    float suspensionDistance = 0.3f;   // travel, m
    float forceAppPointDistance = 0.0f;  // above the wheel's base along the body's up, m
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    float motorTorque = 0;   // N m, positive drives forward
    float motorSpeedLimit = 1e9f;  // m/s of tyre surface speed the motor can spin the wheel up to
    float brakeTorque = 0;   // N m, >= 0
    float steerAngle = 0;    // degrees about the wheel's up

    float rpm() const;
    bool isGrounded() const { return grounded_; }
    float sprungMass() const { return sprungMass_; }
    // The contact of the last step; false (and hit untouched) in the air.
    bool GetGroundHit(WheelHit& hit) const;
    // Where the wheel mesh goes: centre on the suspension and the spin and steer rotation.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    Rigidbody* attachedRigidbody() const { return owner_; }
    // Spin rate, rad/s (rpm = w 60 / 2 pi).
    float angularVelocity() const { return omega_; }

    void OnEnable() override;
    void OnDisable() override;
    ~WheelCollider() override;

private:
    friend class PhysicsWorld;
    friend class WheelSimulation;
    Rigidbody* owner_ = nullptr;
    bool registered_ = false;
    // Runtime state of the last step.
    bool grounded_ = false;
    WheelHit hit_;
    const btCollisionObject* groundObject_ = nullptr;
    float sprungMass_ = 0;
    float omega_ = 0;           // rad/s
    float spinAngle_ = 0;       // degrees, for the drawn pose
    float compression_ = 0;     // m, 0 = fully extended
    bool wasGrounded_ = false;
    float extension_ = 0;       // m from the top of travel to the wheel centre
    // Wheel frame in the body's own frame, refreshed each step.
    Vector3 bodyCenter_;
    Quaternion bodyRotation_;
    // What that frame was worked out from: the local poses from the wheel's object up to the
    // body's, the body's scale and the centre. The same bits in give the same frame out, so a
    // step with nothing moved under the body reuses it. Each level's transform and its own change
    // stamp come first: a stamp that reads the same says its pose was not written since, so the
    // kept poses are compared only after a write.
    struct FrameInput {
        const Transform* t = nullptr;
        unsigned long long stamp = 0;  // t->ownChangeStamp() when its pose was last found the same
    };
    struct FramePose {
        Vector3 p, s;
        Quaternion q;
    };
    static constexpr int kFrameDepth = 4;  // deeper wheels are worked out every step
    int frameDepth_ = -1;  // levels in frameInput_, -1 for none kept
    const Transform* frameRoot_ = nullptr;
    Vector3 frameRootScale_, frameCenter_;
    FrameInput frameInput_[kFrameDepth];
    FramePose framePose_[kFrameDepth];
};

}  // namespace vorin
