#pragma once
// The driving scene's hydraulics: the HydraulicAnalog on its own object with the pump sound, and
// the on-screen pad on the left of the HUD (front, rear, left, right and the whole car).
#include "vorin/core/Transform.h"

namespace dravenna {

class MainManager;
class HydraulicAnalog;

HydraulicAnalog* BuildHydraulics(vorin::Transform* hud, MainManager& manager);

}  // namespace dravenna
