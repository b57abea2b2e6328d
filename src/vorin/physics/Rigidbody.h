#pragma once
// A dynamic (or kinematic) body. Its colliders are the Collider components on its object and its
// children (down to the next body); the wheel colliders below it apply their forces to it.
//
// Per step, in this order: v += (g + sum F / m) dt; w += I^-1 sum T dt; v *= max(0, 1 - drag dt);
// w *= max(0, 1 - angularDrag dt); |w| is capped at maxAngularVelocity; then the contact solver runs
// and the pose is integrated.
#include <memory>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/ForceMode.h"
#include "vorin/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace vorin {

class Collider;
class WheelCollider;

class Rigidbody final : public Component {
    VORIN_COMPONENT(Rigidbody)

    // Settings read every step.
    float mass = 1.0f;                 // kg
    float drag = 0.0f;                 // 1/s, linear velocity loss rate
    float angularDrag = 0.05f;         // 1/s
    float maxAngularVelocity = 7.0f;   // rad/s
    bool useGravity = true;
    bool isKinematic = false;          // moved by its transform or MovePosition, never by forces
    bool detectCollisions = true;
    int constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;

    // Velocities of the centre of mass, world space.
    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(Vector3 w);

    // Pose of the body's object (teleports: no sweep, velocity kept).
    Vector3 position() const;
    Quaternion rotation() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    // Moves toward the pose during the next step (kinematic bodies push what they meet).
    void MovePosition(Vector3 p);
    void MoveRotation(Quaternion q);

    // Centre of mass: automatic (volume-weighted centre of the colliders) until set; own frame.
    Vector3 centerOfMass() const { return com_; }
    void SetCenterOfMass(Vector3 localCom);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;  // principal moments about the centre of mass, kg m^2

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // Velocity of a world point carried by the body.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 localPoint) const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    Rigidbody();
    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    // --- used by the physics layer ------------------------------------------------------------
    btRigidBody* bulletBody() const { return body_.get(); }
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }
    bool inWorld() const { return inWorld_; }
    // Forces gathered since the last step, as accelerations (m/s^2, rad/s^2).
    Vector3 pendingAcceleration() const { return linearAccel_; }
    Vector3 pendingAngularAcceleration() const { return angularAccel_; }
    // The share of `totalMass` each wheel carries, for wheel offsets from the centre of mass (body
    // frame); solved again only when the offsets or the mass changed.
    const std::vector<float>& SprungShares(const std::vector<Vector3>& offsets, float totalMass);

private:
    friend class PhysicsWorld;
    friend struct ContactEventsAccess;
    void Unregister();
    void EnsureBody();
    void SetBulletPose(Vector3 p, Quaternion q, bool teleport);

    std::unique_ptr<btRigidBody> body_;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btCollisionShape> emptyShape_;
    std::vector<Collider*> colliders_;  // the compound's children, in child order
    std::vector<Collider*> triggers_;   // attached triggers (own objects that follow the body)
    std::vector<WheelCollider*> wheels_;
    // The wheels' offsets from the centre of mass and mass the sprung shares were last solved
    // for; the solve is repeated only when they change.
    std::vector<Vector3> sprungOffsets_;
    std::vector<float> sprungShares_;
    float sprungForMass_ = -1;
    bool registered_ = false;
    bool shapeDirty_ = true;
    bool inWorld_ = false;
    // Built state, compared against the settings each step.
    float builtMass_ = -1;
    bool builtKinematic_ = false;
    int builtConstraints_ = -1;
    bool builtDetect_ = true;
    int layer_ = 0;
    Vector3 com_;
    bool comExplicit_ = false;
    Vector3 inertia_ = Vector3::one();
    // Forces gathered since the last step, as accelerations (m/s^2, rad/s^2).
    Vector3 linearAccel_;
    Vector3 angularAccel_;
    // Pending kinematic or dynamic moves.
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    bool movedThisStep_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    // Last pose written to or read from the transform.
    Vector3 syncedPosition_;
    Quaternion syncedRotation_;
    unsigned long long syncedChange_ = 0;
    // The last two stepped poses, for the drawn pose between steps.
    Vector3 prevPosition_, currPosition_;
    Quaternion prevRotation_, currRotation_;
    bool drawnInterpolated_ = false;
    // Velocities handed to the solver this step (approach speeds of the collision events).
    Vector3 solverVelocity_, solverAngularVelocity_, solverCom_;
};

}  // namespace vorin
