#pragma once
// The per-body wheel step: suspension, tyre forces and wheel spin for all wheel colliders of one
// rigid body, run once per fixed step before the body's forces are integrated. Below 5 m/s the
// tyres are sub-stepped (their slip formulas are stiff near standstill) and a static-friction
// term holds a stopped car still.
//
// One step, in order:
//   LocateWheels     wheel frames in the body frame and the sprung mass each carries
//   FindCandidates   one broadphase query around all of the body's wheel rays
//   CastRays         each wheel's ray: contact point, ground frame, compression (past full bump too)
//   sub-steps        per wheel TyreStep (load, slips, tyre forces, standstill hold, spin) or
//                    AirborneSpin, then the body velocity seen by the next sub-step
//   ApplyToBody      the summed impulses as one force on the body, and the wheels' reported state
#include <vector>

#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

class btCollisionObject;
class btCollisionWorld;
class btRigidBody;

namespace vorin {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;

class WheelSimulation {
public:
    static constexpr float kSubStepSpeed = 5.0f;  // m/s; below it the tyres take 3 sub-steps
    static constexpr int kLowSpeedSubSteps = 3;
    static constexpr float kHoldSpeed = 0.1f;     // m/s; contact speed below which the hold is full
    static constexpr float kReleaseSpeed = 0.3f;  // m/s; ... and above which it is gone
    static constexpr float kBumpFrequency = 45.0f;  // rad/s of the bump stop on a wheel's sprung mass

    void Step(Rigidbody& body, btCollisionWorld& world, float dt);

    // One wheel's contact for the step being run.
    struct Contact {
        WheelCollider* w = nullptr;
        bool grounded = false;
        Vector3 up;          // suspension axis (wheel up), world
        Vector3 top;         // wheel centre at the top of travel, world
        Vector3 normal, fwd, side, point, app;
        Vector3 rApp, rPoint;  // from the centre of mass
        float x = 0, xRest = 0, xDotBase = 0;  // compression within the travel, m, m/s
        float depth = 0, over = 0;  // compression including past full bump, and past it, m
        Vector3 groundVel;   // velocity of the ground at the contact
        btRigidBody* ground = nullptr;
        Collider* groundCollider = nullptr;
        float inertia = 1;   // wheel spin inertia, kg m^2
        Vector3 impulse;     // summed over sub-steps, N s
        float forwardSlip = 0, sidewaysSlip = 0, load = 0;
    };

private:
    // What every phase reads of the body this step.
    struct BodyFrame {
        btRigidBody* rb = nullptr;
        Quaternion q;
        Vector3 com, bodyPos, bodyUp;
        float mass = 1, g = 0;
        Vector3 extAccel, extAngAccel;  // gravity and the other forces gathered for this step
        Vector3 v, w;                   // velocities at the start of the step
    };

    void LocateWheels(Rigidbody& body, float mass);
    static bool FrameInputsKept(WheelCollider& w, const Transform* root);
    static void KeepFrameInputs(WheelCollider& w, const Transform* root);
    void FindCandidates(const Rigidbody& body, const BodyFrame& f, btCollisionWorld& world);
    void CastRays(const BodyFrame& f, float dt);
    static Vector3 TyreStep(Contact& c, const BodyFrame& f, Vector3 dvApp, Vector3 vPoint, float h);
    static void StaticHold(const Contact& c, const BodyFrame& f, float vLong, float vLat, float h, float hold,
                           float holdLong, float maxX, float maxY, float& fx, float& fy);
    static float SpinUnder(const WheelCollider& w, float motor, float inertia, float h, float roadTorque, float kR);
    static float NextSpin(const WheelCollider& w, float inertia, float h, float roadTorque, float kR);
    void ApplyToBody(Rigidbody& body, const BodyFrame& f, float dt);

    // Scratch reused from step to step (one body at a time, on the main thread): the step runs
    // for every car every 0.02 s and should not allocate.
    std::vector<Vector3> offsets_;
    std::vector<Contact> contacts_;
    std::vector<const btCollisionObject*> candidates_;
};

}  // namespace vorin
