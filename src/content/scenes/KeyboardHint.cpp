#include "content/scenes/KeyboardHint.h"

#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"

namespace dravenna {

void KeyboardHint::Update() {
    if (!label) return;
    MainManager* m = manager.get();
    bool show = m && !m->mobileController && m->vehicle && !m->vehicle->canControl;
    label->SetEnabled(show);
    if (show) {
        label->text = m->language == "Turkish" ? "Motoru çalıştırmak için T  ·  Sür: W A S D  ·  El freni: Boşluk"
                                               : "Press T to start the engine  ·  Drive: W A S D  ·  Handbrake: Space";
    }
}

}  // namespace dravenna
