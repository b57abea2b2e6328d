#pragma once
// The needles of the cockpit's instrument cluster: speed from the car's speed, revolutions from
// the pitch of its bright engine loop (as the HUD's dial reads them). Turned about the dials' own
// axis, clockwise as the driver sees them.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class VehicleController;

class CockpitGauges final : public vorin::Component {
    VORIN_COMPONENT(CockpitGauges)
public:
    vorin::Ref<VehicleController> vehicle;
    vorin::Ref<vorin::Transform> speedNeedle;  // pivots at the dial centres, +Z toward the driver
    vorin::Ref<vorin::Transform> revNeedle;
    float dialTopSpeed = 260.0f;  // km/h at the end of the speed scale
    float sweepDegrees = 260.0f;  // from the scale's start (lower left) to its end (lower right)
    float speedAngle = 0.0f;      // deg the speed needle stands from the start of its scale
    float revAngle = 0.0f;

    // Degrees about the dial's axis for a reading 0..1 of the scale.
    float NeedleRoll(float share) const;

    void LateUpdate() override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
