#pragma once
// The driving scene's HUD in the mobile racing layout (landscape, 1920 x 1080 canvas units):
// money and best drift top-left, fuel, drift score and title top-centre, pause, camera and photo
// buttons top-right, the speed dial with its needles, digits and gear letter bottom-right with
// the boost bar beside it, the boost vignette, the earnings pop-up, the pause menu and the dark
// cover page. It fills the manager's dashboard, drift and language fields.
#include "vorin/core/Transform.h"

namespace dravenna {

class MainManager;

// `hud` is the manager's canvas (a child of the manager's object, so transparent mode reaches
// every graphic on it).
void BuildMainHud(vorin::Transform* hud, MainManager& manager);

}  // namespace dravenna
