/*
 * Divides the timer by 100, so 45 fills 0.45.
 */
#include "game/core/OpeningBar.h"

#include "game/core/StartManager.h"

namespace dravenna {

void OpeningBar::Update() {
    if (manager && fill) fill->fillAmount = manager->adTimer / 100.0f;
}

}  // namespace dravenna
