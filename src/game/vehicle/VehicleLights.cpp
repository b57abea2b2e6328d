// Head, brake, reverse and indicator lamps. With the engine off everything goes dark.
#include <cmath>

#include "game/vehicle/BlinkPhase.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

void VehicleController::Lights() {
    if (!canControl) {
        SetLamp(kHeadLights, headLights, false);
        SetLamp(kBrakeLights, brakeLights, false);
        SetLamp(kReverseLights, reverseLights, false);
        if (indicatorSound) indicatorSound->mute = true;
        for (size_t i = 0; i < 4 && i < indicatorLightsArray.size(); ++i) SetLamp(IndicatorSlot(i), indicatorLightsArray[i], false);
        return;
    }
    SetLamp(kHeadLights, headLights, headLightsKey);
    // Standing still without throttle shows the brake lamps too, as a car held on its brake would.
    SetLamp(kBrakeLights, brakeLights, (motorInput < 0.1f && !isMoving) || handbrakeKey || brakeKey);
    SetLamp(kReverseLights, reverseLights, motorInput < 0.0f && lastVelocity < -0.5f);

    const bool phase = BlinkPhaseOn(Time::time());
    for (size_t i = 0; i < indicatorLightsArray.size(); ++i) {
        const bool wanted = (leftIndicatorKey && i < 2) || (rightIndicatorKey && (i == 2 || i == 3)) || middleIndicatorKey;
        SetLamp(IndicatorSlot(i), indicatorLightsArray[i], phase && wanted);
    }
    // The tick keeps looping underneath so it never restarts mid-blink.
    if (indicatorSound) indicatorSound->mute = !(leftIndicatorKey || rightIndicatorKey || middleIndicatorKey);
}

}  // namespace dravenna
