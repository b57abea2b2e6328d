#pragma once
// The on-screen controls of the four control schemes, each under its own root that the scene
// manager shows while its scheme is chosen (and touch controls are on):
//   Buttons        left/right arrows, pedals, gear lever 0
//   Steering       the on-screen wheel, pedals, gear lever 1
//   Automatic      left/right arrows, reverse and brake (the throttle is always on)
//   Accelerometer  a tilt hint, pedals, gear lever 2
// Every scheme also carries the handbrake, the boost (a hold button and a switch; the settings
// pick one), the burnout, ignition, lights, the three indicator switches and reset. Each control
// sends the scene manager's fixed strings.
#include "vorin/core/Transform.h"

namespace dravenna {

class MainManager;

void BuildMainControls(vorin::Transform* hud, MainManager& manager);

}  // namespace dravenna
