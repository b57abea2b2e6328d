// The driving-aid side of the tuning panel.
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"

namespace dravenna {

void MainManager::WheelSystem(const std::string& key) {
    VehicleController* car = vehicle;
    if (!car) return;
    // The five switch strings flip that aid on the car.
    if (key == "setAntiLockBrake") car->setAntiLockBrake = !car->setAntiLockBrake;
    else if (key == "setElectronicStability") car->setElectronicStability = !car->setElectronicStability;
    else if (key == "setSteerHelper") car->setSteerHelper = !car->setSteerHelper;
    else if (key == "setTractionHelper") car->setTractionHelper = !car->setTractionHelper;
    else if (key == "setDriftHelper") car->setDriftHelper = !car->setDriftHelper;
    // "transferData" and "callingData" copy between the car and the panel's toggles, sliders and
    // labels; they are filled by the tuning-panel work together with those widgets. Until then a
    // scene has no panel and there is nothing to copy.
}

}  // namespace dravenna
