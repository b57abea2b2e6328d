// Which scheme's on-screen controls show, and the gear lever with its three stable positions:
// 0 forward, 0.5 automatic, 1 reverse.
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"

namespace dravenna {
using namespace vorin;

namespace {

void Show(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

void ShowAt(const std::vector<Ref<GameObject>>& list, size_t i, bool on) {
    if (i < list.size()) Show(list[i], on);
}

}  // namespace

void MainManager::Controls() {
    // On foot the walking controls take the screen instead.
    const bool touch = mobileController && !isHuman;
    Show(buttonUI, touch && ControllerChoise == ControllerType::Buttons);
    Show(steeringUI, touch && ControllerChoise == ControllerType::Steering);
    Show(automaticUI, touch && ControllerChoise == ControllerType::Automatic);
    Show(accelerometerUI, touch && ControllerChoise == ControllerType::Accelerometer);

    for (size_t i = 0; i < reverseButtons.size(); ++i) {
        VehicleController* car = vehicle;
        if (!car) return;
        // The automatic scheme has no lever of its own and keeps the one used last, so the gear
        // chosen before switching to it stays in force.
        switch (ControllerChoise) {
            case ControllerType::Buttons: transmission = 0; break;
            case ControllerType::Steering: transmission = 1; break;
            case ControllerType::Accelerometer: transmission = 2; break;
            case ControllerType::Automatic: break;
        }
        if (transmission < 0 || static_cast<size_t>(transmission) >= gearScrollbar.size()) continue;
        Scrollbar* lever = gearScrollbar[static_cast<size_t>(transmission)];
        if (!lever) continue;
        const float p = lever->value();
        if (p >= 0.7f) {
            lever->SetValue(1.0f);
            ShowAt(gasButtons, i, false);
            ShowAt(reverseButtons, i, true);
            ShowAt(brakeButtons, i, true);
            ShowAt(automaticButtons, i, false);
            isReverse = true;
            car->automaticGear = false;
        } else if (p <= 0.3f) {
            lever->SetValue(0.0f);
            ShowAt(gasButtons, i, true);
            ShowAt(reverseButtons, i, false);
            ShowAt(brakeButtons, i, true);
            ShowAt(automaticButtons, i, false);
            isReverse = false;
            car->automaticGear = false;
        } else {
            lever->SetValue(0.5f);
            ShowAt(gasButtons, i, true);
            ShowAt(reverseButtons, i, false);
            ShowAt(brakeButtons, i, false);
            ShowAt(automaticButtons, i, true);
            car->automaticGear = true;
            isReverse = car->isReverse && vertical < 0.0f;
        }
    }
}

}  // namespace dravenna
