// Springs, dampers, force points, down force, body lean, upright keeping and the anti-roll bars.
//
// Filled by the suspension/wheels/audio work. Until then the wheel colliders keep the spring,
// damper and travel their template authored, the chassis mesh does not lean and airborne cars get
// no down force or upright torque. Both steps keep their places in the pipelines, with and without
// a scene manager.
#include "game/vehicle/VehicleController.h"

namespace dravenna {

void VehicleController::Suspension() {}

void VehicleController::AntiRollBars() {}

}  // namespace dravenna
