/*
 * Keeps a Bullet six-axis constraint between two rigid bodies in step with the scene. FixedUpdate
 * checks both bodies, then drops the constraint, rebuilds it or only moves its frames. The built
 * fields record what the current constraint was made from, so a swapped body or a moved centre of
 * mass shows up as a mismatch. The world holds a bare pointer to a constraint owned here, so
 * membership is looked up in the world itself and removal has to come before destruction.
 */
#include "vorin/physics/HitchJoint.h"

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/BulletConvert.h"
#include "vorin/physics/DynamicsWorld.h"
#include "vorin/physics/PhysicsWorld.h"

namespace vorin {

namespace {

// Compares addresses only and never reads through the pointer. A null constraint or a missing
// world counts as not in the world.
bool InWorld(const btTypedConstraint* c) {
    PhysicsWorld* world = PhysicsWorld::Instance();
    if (!world || !c) return false;
    btDiscreteDynamicsWorld& dynamics = world->dynamics();
    for (int i = 0; i < dynamics.getNumConstraints(); ++i)
        if (dynamics.getConstraint(i) == c) return true;
    return false;
}

// The sign is dropped so that the range built from -limit to +limit cannot be inverted: -60 and 60
// both give about 1.047.
float Radians(float degrees) { return std::fabs(degrees) * Mathf::Deg2Rad; }

}  // namespace

HitchJoint::HitchJoint() = default;

HitchJoint::~HitchJoint() { Release(); }

void HitchJoint::OnDisable() { Release(); }

void HitchJoint::Release() {
    // A body leaving the world takes its joints out with it (PhysicsWorld), so only a joint still
    // in the world is removed here; its bodies are then both alive.
    if (constraint_ && InWorld(constraint_.get())) PhysicsWorld::Instance()->dynamics().removeConstraint(constraint_.get());
    constraint_.reset();
    builtA_ = builtB_ = nullptr;
}

bool HitchJoint::isConnected() const { return constraint_ && InWorld(constraint_.get()); }

void HitchJoint::FixedUpdate() {
    Rigidbody* a = GetComponent<Rigidbody>();
    Rigidbody* b = connectedBody.get();
    const bool ready = a && b && a != b && a->inWorld() && b->inWorld() && a->bulletBody() && b->bulletBody();
    if (!ready) {
        Release();
        return;
    }
    // The isConnected test catches a constraint the world has taken out while both body pointers
    // stayed the same.
    if (a != builtA_ || b != builtB_ || !isConnected()) {
        Release();
        Connect();
        return;
    }
    // The frames sit in the bodies' centre-of-mass frames: follow a moved centre of mass.
    if (a->centerOfMass() != builtComA_ || b->centerOfMass() != builtComB_) {
        // Anchors are measured from the object's origin, Bullet's frames from the centre of mass:
        // an anchor at z = 2 with the centre at z = 0.5 gives a frame at z = 1.5.
        builtComA_ = a->centerOfMass();
        builtComB_ = b->centerOfMass();
        constraint_->setFrames(btTransform(btQuaternion::getIdentity(), ToBt(anchor - builtComA_)),
                               btTransform(btQuaternion::getIdentity(), ToBt(connectedAnchor - builtComB_)));
    }
}

void HitchJoint::Connect() {
    Rigidbody* a = GetComponent<Rigidbody>();
    Rigidbody* b = connectedBody.get();
    builtA_ = a;
    builtB_ = b;
    builtComA_ = a->centerOfMass();
    builtComB_ = b->centerOfMass();
    const btTransform frameA(btQuaternion::getIdentity(), ToBt(anchor - builtComA_));
    const btTransform frameB(btQuaternion::getIdentity(), ToBt(connectedAnchor - builtComB_));
    // Yaw first so it may swing past a right angle; the pitch in the middle stays small.
    constraint_ = std::make_unique<btGeneric6DofSpring2Constraint>(*a->bulletBody(), *b->bulletBody(), frameA, frameB,
                                                                    RO_YXZ);
    // Equal lower and upper limits lock an axis, so the two anchor points are held together.
    constraint_->setLinearLowerLimit(btVector3(0, 0, 0));
    constraint_->setLinearUpperLimit(btVector3(0, 0, 0));
    // The vector goes by axis, x pitch, y yaw and z roll, whatever the rotation order chosen
    // above. Limits are read only here, so a changed limit waits for the next rebuild.
    const btVector3 limits(Radians(pitchLimit), Radians(yawLimit), Radians(rollLimit));
    constraint_->setAngularLowerLimit(-limits);
    constraint_->setAngularUpperLimit(limits);
    for (int axis = 0; axis < 6; ++axis) {
        // Axes 0 to 2 are linear and 3 to 5 angular. An ERP of 0.8 asks the solver to correct
        // about 80% of the error at a stop each step, and a CFM of 0 adds no give.
        constraint_->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
        constraint_->setParam(BT_CONSTRAINT_STOP_CFM, 0.0f, axis);
    }
    for (int axis = 0; axis < 3; ++axis) constraint_->setBounce(axis, 0.0f);
    // false: the two bodies keep colliding with each other.
    PhysicsWorld::Instance()->dynamics().addConstraint(constraint_.get(), false);
    // A sleeping body would not respond to the new joint until something else disturbed it.
    a->WakeUp();
    b->WakeUp();
}

// Takes this object's forward direction into the connected body's frame and measures it from that
// body's z axis: (0, 0, 1) gives 0 and (1, 0, 0) gives 90. It needs no live constraint, only a
// connected body.
float HitchJoint::relativeYaw() const {
    const Rigidbody* b = connectedBody.get();
    if (!b) return 0.0f;
    const Vector3 f = b->transform()->InverseTransformDirection(transform()->forward());
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}

void HitchJoint::Reflect(TypeInfo& t) {
    using H = HitchJoint;
    t.Field("anchor", &H::anchor);
    t.Field("connectedAnchor", &H::connectedAnchor);
    t.Field("yawLimit", &H::yawLimit);
    t.Field("pitchLimit", &H::pitchLimit);
    t.Field("rollLimit", &H::rollLimit);
    t.Property("isConnected", &H::isConnected);
    t.Property("relativeYaw", &H::relativeYaw);
}

}  // namespace vorin
