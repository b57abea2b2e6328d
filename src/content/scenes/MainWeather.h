#pragma once
// The driving scene's weather: the four weather sounds (breeze, rain, snow hush, storm), the rain
// and snow that fall around what the player looks at, the light each weather casts, and the pause
// menu's choice of weather.
#include "vorin/core/Transform.h"

namespace vorin {
class Light;
}

namespace dravenna {

class MainManager;

void BuildMainWeather(MainManager& m, vorin::Light* sun);
// A row of five weather buttons on the pause menu's box; the one chosen is marked.
void BuildWeatherChoice(vorin::Transform* menuBox, MainManager& m);

}  // namespace dravenna
