// The settings screen's choices that reach the driving scene: the draw distance and the colour
// correction on every game camera (with the fog), the control scheme, the driver figure and which
// boost buttons show.
#include "game/core/GameSettings.h"
#include "game/driving/MainManager.h"

namespace dravenna {
using namespace vorin;

void MainManager::LoadSettings() {
    GameSettings* s = settings;
    if (!s) return;
    s->fogFollowsDrawDistance = true;
    s->controlsChanged = [this](int choice) { ControllerChoise = static_cast<ControllerType>(choice); };
    s->interactionsChanged = [this](bool on) {
        isInVehicle = on;
        // The figure at the wheel shows or goes at once while the player drives.
        if (Transform* driver = interactionCharacter; driver && !isHuman && driver->gameObject()->activeSelf() != on)
            driver->gameObject()->SetActive(on);
    };
    s->manuelBoostChanged = [this](bool on) {
        // Buttons 0..3 hold the boost while pressed, 4..7 switch it on and off.
        for (size_t i = 0; i < allBoost.size(); ++i)
            if (GameObject* b = allBoost[i]; b && b->activeSelf() != ((i < 4) == on)) b->SetActive((i < 4) == on);
    };
    s->LoadWidgets();
}

void MainManager::ApplyGameSettings(const std::string& settingType) {
    GameSettings* s = settings;
    if (!s) return;
    // Cameras may join the scene after it starts; the list is taken as it is now.
    s->cameras = gameCameras;
    s->ApplyGameSettings(settingType);
}

void MainManager::SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI) {
    if (GameSettings* s = settings) s->SetResolutionByRatio(targetWidth, targetHeight, screenRatio, screenDPI);
}

}  // namespace dravenna
