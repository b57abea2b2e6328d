// The dashboard: speed digits and needle, revolution needle, gear letter, boost bar, and the
// transparent mode that hides the HUD for photographs.
#include <cmath>

#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

Text* LabelOnChild(const Ref<GameObject>& parent, int index) {
    if (!parent || parent->transform()->childCount() <= index) return nullptr;
    return parent->transform()->GetChild(index)->gameObject()->GetComponent<Text>();
}

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

// Keeps the needle's x and y and turns it to `z` degrees about its face.
void TurnNeedle(const Ref<RectTransform>& needle, float z) {
    if (!needle) return;
    Transform* t = needle->transform();
    const Vector3 e = t->localEulerAngles();
    t->SetLocalEulerAngles({e.x, e.y, z});
}

// The car itself going backwards: its drive train in reverse with the throttle reversed (the
// keyboard and the automatic scheme never move the gear lever that sets the manager's
// isReverse), or rolling backwards faster than a creep.
bool CarReversing(const VehicleController& car) {
    constexpr float kCreep = 0.5f;  // m/s backwards
    return car.isReverse && ((car.canControl && car.motorInput < 0.0f) || car.lastVelocity < -kCreep);
}

}  // namespace

void MainManager::UpdateDisplay() {
    earningText = LabelOnChild(earning, 0);
    numberOneSpeed = LabelOnChild(speedKMH, 0);
    numberTwoSpeed = LabelOnChild(speedKMH, 1);
    numberThreeSpeed = LabelOnChild(speedKMH, 2);

    uiElements.clear();
    originalColors.clear();
    for (Graphic* g : gameObject()->GetComponentsInChildren<Graphic>(true)) {
        uiElements.emplace_back(g);
        originalColors.push_back(g->color);
    }
    ShowTuning();
    ShowActiveCamera();
}

void MainManager::ShowActiveCamera() {
    for (size_t i = 0; i < allCameras.size(); ++i) {
        const bool on = static_cast<int>(i) == whichCamera;
        if (i < cameras.size() && cameras[i] && cameras[i]->gameObject()->activeSelf() != on)
            cameras[i]->gameObject()->SetActive(on);
        if (allCameras[i] && allCameras[i]->activeSelf() != on) allCameras[i]->SetActive(on);
    }
}

void MainManager::SpeedoMeter() {
    VehicleController* car = vehicle;
    if (!car || !numberOneSpeed || !numberTwoSpeed || !numberThreeSpeed) return;
    const float shown = car->carSpeed * 1.4f;  // km/h as the dial reads it
    // Halves go to the even neighbour, as the dial always has.
    const int n = static_cast<int>(std::nearbyint(shown));

    if (boostShifter) boostShifter->fillAmount = car->boostTimer;

    if (isReverse || CarReversing(*car)) SetText(gear, "R");
    else if (car->canControl && !car->changingGear) SetText(gear, std::to_string(car->currentGear + 1));
    else SetText(gear, "N");

    SetText(numberOneSpeed, std::to_string(n / 100));
    SetText(numberTwoSpeed, std::to_string(n / 10 - (n / 100) * 10));
    SetText(numberThreeSpeed, std::to_string(n % 10));

    // The dial ends at 330 km/h.
    TurnNeedle(KMHNeedle, -Mathf::Clamp(shown, 0.0f, 330.0f));

    // The revolutions follow the bright engine loop: pitch 0.5 is idle, 2 the red line.
    if (AudioSource* high = car->engineSoundHigh) {
        const float t = Mathf::Clamp01((high->pitch - 0.5f) / 1.5f);
        TurnNeedle(RPMNeedle, quillonGames ? -25.0f - 325.0f * t : -65.0f - 255.0f * t);
    }
}

// Drift money is paid into the player database the frame it is cashed in, so quitting never loses
// it; the menu buttons' save then adds only what is not there yet, and saving twice pays once.
void MainManager::SaveDatabase() { PayDriftMoney(); }

void MainManager::PayDriftMoney() {
    // driftMoney is a public field (scripts, the inspector): take it as it is, but never as a
    // number that cannot be money.
    const float money = std::isfinite(driftMoney) ? Mathf::Clamp(driftMoney, -4.0e9f, 4.0e9f) : 0.0f;
    const auto earned = static_cast<long long>(money);  // whole dollars, toward zero
    if (earned == driftMoneyPaid_) return;
    stored::AddMoney(earned - driftMoneyPaid_);
    driftMoneyPaid_ = earned;
}

void MainManager::HideInspector() {
    transparentMode = !transparentMode;
    if (!uiElementsSetBuilt_ || uiElementsSet_.size() != UIElements.size()) {
        uiElementsSet_.clear();
        for (const Ref<Graphic>& g : UIElements) uiElementsSet_.insert(g.get());
        uiElementsSetBuilt_ = true;
    }
    for (size_t k = 0; k < uiElements.size(); ++k) {
        Graphic* g = uiElements[k];
        if (!g || uiElementsSet_.count(g)) continue;
        if (transparentMode) g->color = Color(g->color.r, g->color.g, g->color.b, 0.0f);
        else if (k < originalColors.size()) g->color = originalColors[k];
    }
}

}  // namespace dravenna
