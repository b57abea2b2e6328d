// The tuning panel: drive type, handling preset, engine sound, the on-screen wheel's range and the
// five driving aids, each with its switch, strength slider and strength label. The panel acts on
// the running car only; nothing here is stored.
#include "game/driving/MainManager.h"
#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/NumberFormat.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr int kAids = 5;
constexpr float kSteeringStep = 30.0f;   // deg per press
constexpr float kSteeringMost = 550.0f;  // deg: past this the range starts again
constexpr float kSteeringLeast = 150.0f;

// The car's switch and strength of aid i, in panel order.
bool* AidSwitch(VehicleController& car, int i) {
    switch (i) {
        case 0: return &car.setAntiLockBrake;
        case 1: return &car.setElectronicStability;
        case 2: return &car.setSteerHelper;
        case 3: return &car.setTractionHelper;
        case 4: return &car.setDriftHelper;
        default: return nullptr;
    }
}

float* AidStrength(VehicleController& car, int i) {
    switch (i) {
        case 0: return &car.antiLockBrake;
        case 1: return &car.electronicStability;
        case 2: return &car.steerHelper;
        case 3: return &car.tractionHelper;
        case 4: return &car.driftHelper;
        default: return nullptr;
    }
}

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void MainManager::ShowTuning() {
    VehicleController* car = vehicle;
    if (!car) return;
    // The drift helper is left as the panel shows it until a preset is chosen.
    for (int i = 0; i < 4; ++i) {
        if (Toggle* t = At(wheelSystemToggle, i)) t->SetIsOnWithoutNotify(*AidSwitch(*car, i));
        if (Slider* s = At(wheelSystemSlider, i)) s->SetValueWithoutNotify(*AidStrength(*car, i));
        if (Text* l = At(wheelSystemValue, i)) l->text = FormatNumber(*AidStrength(*car, i), "0.0");
    }
    if (Dropdown* d = typeDropdown) d->SetValueWithoutNotify(static_cast<int>(car->driveType));
    if (Dropdown* d = controllerDropdown) d->SetValueWithoutNotify(static_cast<int>(car->controllerType));
}

void MainManager::SetTypeChange() {
    VehicleController* car = vehicle;
    if (!car) return;
    // The car applies a new preset itself on its next frame and then calls back with "callingData".
    if (Dropdown* d = typeDropdown) car->driveType = static_cast<VehicleController::DriveType>(d->value());
    if (Dropdown* d = controllerDropdown) car->controllerType = static_cast<VehicleController::ControllerType>(d->value());
}

void MainManager::SetEngineChange() {
    VehicleController* car = vehicle;
    Dropdown* d = engineDropdown;
    if (!car || !d) return;
    const int i = d->value();
    if (i < 0 || static_cast<size_t>(i) >= lowEngineClips.size() || static_cast<size_t>(i) >= highEngineClips.size())
        return;
    car->SetEngineSounds(lowEngineClips[static_cast<size_t>(i)], highEngineClips[static_cast<size_t>(i)]);
}

void MainManager::SetSteeringAngle() {
    if (SteeringWheel* wheel = steeringWheel) {
        wheel->steeringWheelMaximumsteerAngle += kSteeringStep;
        if (wheel->steeringWheelMaximumsteerAngle > kSteeringMost) wheel->steeringWheelMaximumsteerAngle = kSteeringLeast;
    }
    UpdateLanguage("Steering");
}

void MainManager::WheelSystem(const std::string& key) {
    VehicleController* car = vehicle;
    if (!car) return;
    if (key == "transferData") {
        // Every strength goes to the car, also for an aid that is switched off.
        for (int i = 0; i < kAids; ++i) {
            Toggle* t = At(wheelSystemToggle, i);
            Slider* s = At(wheelSystemSlider, i);
            const float value = s ? s->value() : *AidStrength(*car, i);
            SetWheelSystemValue(i, t ? t->isOn() : *AidSwitch(*car, i), value);
            if (Text* l = At(wheelSystemValue, i)) l->text = FormatNumber(value, "0.0");
        }
        return;
    }
    if (key == "callingData") {
        for (int i = 0; i < kAids; ++i) {
            if (Toggle* t = At(wheelSystemToggle, i)) t->SetIsOnWithoutNotify(*AidSwitch(*car, i));
            if (Slider* s = At(wheelSystemSlider, i)) s->SetValueWithoutNotify(*AidStrength(*car, i));
            if (Text* l = At(wheelSystemValue, i)) l->text = FormatNumber(*AidStrength(*car, i), "0.0");
        }
        return;
    }
    // The five switch strings flip that aid on the car.
    if (key == "setAntiLockBrake") car->setAntiLockBrake = !car->setAntiLockBrake;
    else if (key == "setElectronicStability") car->setElectronicStability = !car->setElectronicStability;
    else if (key == "setSteerHelper") car->setSteerHelper = !car->setSteerHelper;
    else if (key == "setTractionHelper") car->setTractionHelper = !car->setTractionHelper;
    else if (key == "setDriftHelper") car->setDriftHelper = !car->setDriftHelper;
}

void MainManager::SetWheelSystemValue(int i, bool state, float value) {
    VehicleController* car = vehicle;
    if (!car || i < 0 || i >= kAids) return;
    *AidSwitch(*car, i) = state;
    *AidStrength(*car, i) = value;
}

}  // namespace dravenna
