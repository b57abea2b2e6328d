/*
 * Builds a car's four wheel colliders and the visible wheels that go with them. One loop index
 * picks the position, sprung mass, object names and result slot, so they must all keep the order
 * FL, FR, RL, RR. The mass shares are worked out for the four wheels together, before the first
 * spring is set.
 */
#include "content/vehicles/CarAxles.h"

#include <cmath>
#include <vector>

#include "content/vehicles/WheelModels.h"
#include "vorin/physics/SprungMass.h"

namespace dravenna {
using namespace vorin;

CarAxleParts BuildCarAxles(const CarDesign& design, Transform* car) {
    const CarWheelDesign& w = design.wheels;
    // Wheel centres hang this far below their objects at rest.
    const float restDrop = w.travel * (1.0f - w.targetPosition);
    // Even indices are on the left (negative x) and the first two are in front, so index 2 is the
    // rear left.
    auto wheelPosition = [&](size_t i) {
        const float x = (i % 2 == 0 ? -0.5f : 0.5f) * w.track;
        return Vector3{x, 0.0f, i < 2 ? w.frontAxleZ : w.rearAxleZ};
    };
    std::vector<Vector3> offsets;
    for (size_t i = 0; i < 4; ++i) offsets.push_back(wheelPosition(i) - design.centerOfMass);
    const std::vector<float> sprung = ComputeSprungMasses(offsets, design.mass);

    CarAxleParts parts;
    GameObject* wheels = GameObject::Create("Wheels", car);
    GameObject* meshes = GameObject::Create("Wheels Mesh", car);
    for (size_t i = 0; i < 4; ++i) {
        GameObject* go = GameObject::Create(kWheelColliderNames[i], wheels->transform());
        go->transform()->SetLocalPosition(wheelPosition(i));
        auto* c = go->AddComponent<WheelCollider>();
        c->radius = w.radius;
        c->suspensionDistance = w.travel;
        const float m = sprung[i];
        // With m 300, naturalFrequency 10 and dampingRatio 0.5, the spring is 300 * 100 = 30000
        // and the damper sqrt(30000 * 300) = 3000. The damper reads the spring, so the spring is
        // set first.
        c->suspensionSpring.spring = m * w.naturalFrequency * w.naturalFrequency;                    // N/m
        c->suspensionSpring.damper = 2.0f * w.dampingRatio * std::sqrt(c->suspensionSpring.spring * m);  // N s/m
        c->suspensionSpring.targetPosition = w.targetPosition;
        // From the wheel's base up to the centre of mass height, less the shift.
        c->forceAppPointDistance = design.centerOfMass.y + w.radius - design.tuning.forcePointShift;
        parts.colliders[i] = c;

        GameObject* holder = GameObject::Create(kWheelHolderNames[i], meshes->transform());
        // Only the visible wheel is lowered: a travel of 0.2 with targetPosition 0.5 drops it by
        // 0.1.
        holder->transform()->SetLocalPosition(wheelPosition(i) + Vector3{0.0f, -restDrop, 0.0f});
        parts.meshHolders[i] = holder->transform();
        parts.wheelModels[i] =
            AddWheelModel(holder->transform(), kWheelModelNames[i], w.defaultModel, w.radius, w.width, i % 2 == 0);
    }
    return parts;
}

}  // namespace dravenna
