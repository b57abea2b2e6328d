#pragma once
// A trailer a truck tows. It has its own rigid body and wheels and follows the towing car: its
// wheels get a share of the truck's drive torque, brake with the truck's keys, wear the truck's
// wheel look (size, offset, ride height) and carry their own anti-roll bars. How it is coupled to
// the truck is the hitch's business (TrailerHitch); without a towing car every step that needs
// one does nothing.
//
// Torques N m, speeds in the truck's speed unit (carSpeed), anti-roll N per unit of travel.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/Rigidbody.h"
#include "game/vehicle/WheelAlignment.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class VehicleController;

class TrailerTruck final : public vorin::Component {
    VORIN_COMPONENT(TrailerTruck)
public:
    static constexpr float kMaxFrontWheelRpm = 3000.0f;  // no drive above this on a front trailer wheel
    static constexpr float kYawTorque = 5000.0f;         // N m per unit of the truck's steer input

    // In axle pairs, left wheel first: (0, 1) the front axle, (2, 3), ...
    std::vector<vorin::Ref<WheelAlignment>> wheelColliders;  // template
    float antiRoll = 10000.0f;                                // template
    vorin::Ref<vorin::Transform> centerOfMass;                // template
    vorin::Ref<VehicleController> vehicleController;          // the towing car; null: not towed
    vorin::Ref<vorin::Rigidbody> carRigidbody;                // the trailer's own body

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void Wheels();
    void Engine();
    void Brake();
    void AntiRoll();

    static void Reflect(vorin::TypeInfo& t);

private:
    static vorin::WheelCollider* ColliderOf(const vorin::Ref<WheelAlignment>& wheel);
    // |rpm| of trailer wheel i, 0 when it is missing.
    float WheelRpm(size_t i) const;
};

}  // namespace dravenna
