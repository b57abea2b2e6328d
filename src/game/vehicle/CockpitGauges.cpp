#include "game/vehicle/CockpitGauges.h"

#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kKmhPerSpeedUnit = 1.4f;  // the dashboard's reading of carSpeed
constexpr float kIdlePitch = 0.5f, kRedLinePitch = 2.0f;

void Turn(Transform* needle, float roll) {
    if (!needle) return;
    const Quaternion q = Quaternion::Euler(0.0f, 0.0f, roll);
    if (Quaternion::Angle(needle->localRotation(), q) > 0.05f) needle->SetLocalRotation(q);
}

}  // namespace

float CockpitGauges::NeedleRoll(float share) const {
    // Rest at the lower left, sweeping through the top to the lower right: about the axis that
    // points at the driver, a positive roll turns the needle clockwise in the driver's eyes.
    return -0.5f * sweepDegrees + sweepDegrees * Mathf::Clamp01(share);
}

void CockpitGauges::LateUpdate() {
    VehicleController* car = vehicle;
    if (!car) return;
    const float kmh = car->carSpeed * kKmhPerSpeedUnit;
    const float speedShare = dialTopSpeed > 0.0f ? Mathf::Clamp01(kmh / dialTopSpeed) : 0.0f;
    float revShare = 0.0f;
    if (AudioSource* high = car->engineSoundHigh)
        revShare = Mathf::Clamp01((high->pitch - kIdlePitch) / (kRedLinePitch - kIdlePitch));
    speedAngle = sweepDegrees * speedShare;
    revAngle = sweepDegrees * revShare;
    Turn(speedNeedle, NeedleRoll(speedShare));
    Turn(revNeedle, NeedleRoll(revShare));
}

void CockpitGauges::Reflect(TypeInfo& t) {
    using C = CockpitGauges;
    VORIN_FIELDS(t, C, dialTopSpeed, sweepDegrees, speedAngle, revAngle);
}

}  // namespace dravenna
