#pragma once
// The driving scene's tuning panel: a TUNE button beside the photo button opens a card on the
// left with the drive type, handling preset, engine sound and steering range, and the five driving
// aids (switch, strength, value). It fills the manager's tuning fields and its text table.
#include "vorin/core/Transform.h"

namespace dravenna {

class MainManager;

void BuildTuningPanel(vorin::Transform* hud, MainManager& manager);

}  // namespace dravenna
