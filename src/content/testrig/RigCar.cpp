#include "content/testrig/RigCar.h"

#include <cmath>
#include <vector>

#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/SprungMass.h"

namespace dravenna {

using namespace vorin;

namespace {
// The Default handling preset's curves (sideways stiffness is the preset's wheel stiffness, 2).
constexpr WheelFrictionCurve kForward{0.4f, 1.0f, 0.8f, 0.75f, 1.75f};
constexpr WheelFrictionCurve kSideways{0.25f, 1.0f, 0.5f, 0.75f, 2.0f};
}  // namespace

float RigCarRestHeight(const RigCarSettings& s) {
    // Wheel centres sit at the top of their travel level with the body centre; at rest they hang
    // the untravelled part of the suspension below it.
    return s.suspensionDistance * (1.0f - s.targetPosition) + s.wheelRadius;
}

RigCar BuildRigCar(Vector3 position, Quaternion rotation, const RigCarSettings& s) {
    World::ConstructionScope scope;
    RigCar car;
    car.root = GameObject::Create("RigCar");
    car.root->transform()->SetPositionAndRotation(position, rotation);
    car.body = car.root->AddComponent<Rigidbody>();
    car.body->mass = s.mass;
    car.body->drag = s.drag;
    car.body->angularDrag = s.angularDrag;
    car.body->maxAngularVelocity = s.maxAngularVelocity;
    auto* box = car.root->AddComponent<BoxCollider>();
    box->size = s.bodySize;

    const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
    std::vector<Vector3> offsets;
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 == 0 ? -0.5f : 0.5f) * s.track;
        float z = (i < 2 ? 0.5f : -0.5f) * s.wheelBase;
        offsets.push_back({x, 0, z});
    }
    // Springs as the vehicle tunes them: spring = m wn^2, damper = 2 zeta sqrt(spring m).
    std::vector<float> sprung = ComputeSprungMasses(offsets, s.mass);
    for (int i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(names[i], car.root->transform());
        go->transform()->SetLocalPosition(offsets[static_cast<size_t>(i)]);
        auto* w = go->AddComponent<WheelCollider>();
        w->radius = s.wheelRadius;
        w->suspensionDistance = s.suspensionDistance;
        float m = sprung[static_cast<size_t>(i)];
        w->suspensionSpring.spring = m * s.naturalFrequency * s.naturalFrequency;
        w->suspensionSpring.damper = 2.0f * s.dampingRatio * std::sqrt(w->suspensionSpring.spring * m);
        w->suspensionSpring.targetPosition = s.targetPosition;
        // From the wheel's base up to the centre of mass height, less the shift.
        w->forceAppPointDistance = s.wheelRadius - s.forcePointShift;
        w->forwardFriction = kForward;
        w->sidewaysFriction = kSideways;
        car.wheels[static_cast<size_t>(i)] = w;
    }
    return car;
}

void RigCar::Drive(float torque) const {
    wheels[2]->motorTorque = torque;
    wheels[3]->motorTorque = torque;
}

void RigCar::Brake(float torque) const {
    for (WheelCollider* w : wheels) w->brakeTorque = torque;
}

void RigCar::Handbrake(float torque) const {
    wheels[2]->brakeTorque = torque;
    wheels[3]->brakeTorque = torque;
}

void RigCar::Steer(float degrees) const {
    wheels[0]->steerAngle = degrees;
    wheels[1]->steerAngle = degrees;
}

float RigCar::ForwardSpeed() const { return Vector3::Dot(body->velocity(), body->rotation() * Vector3::forward()); }

}  // namespace dravenna
