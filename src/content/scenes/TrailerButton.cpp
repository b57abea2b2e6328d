/*
 * Shows a HUD button while the driven car has a trailer and turns a tap into a coupling change.
 * Update and Toggle both look the hitch up afresh, so a change of car needs no notice here. The
 * builder ties manager, component and button together.
 */
#include "content/scenes/TrailerButton.h"

#include "content/ui/TouchButton.h"
#include "game/driving/MainManager.h"
#include "game/vehicle/TrailerHitch.h"
#include "game/vehicle/TrailerTruck.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// Null as soon as one link is absent: the manager, its spawned car, the hitch or the trailer.
TrailerHitch* DrivenHitch(const MainManager* m) {
    GameObject* car = m ? m->spawnedVehicle.get() : nullptr;
    TrailerHitch* hitch = car ? car->GetComponent<TrailerHitch>() : nullptr;
    return hitch && hitch->trailer ? hitch : nullptr;
}

}  // namespace

void TrailerButton::Update() {
    GameObject* b = button;
    if (!b) return;
    const bool show = DrivenHitch(manager.get()) != nullptr;
    if (b->activeSelf() != show) b->SetActive(show);
}

void TrailerButton::Toggle() {
    if (TrailerHitch* hitch = DrivenHitch(manager.get())) hitch->ToggleCoupling();
}

void BuildTrailerButton(Transform* hud, MainManager& m) {
    // An object of its own, so hiding the button does not deactivate the component that has to
    // show it again.
    GameObject* go = GameObject::Create("Trailer Control");
    auto* control = go->AddComponent<TrailerButton>();
    control->manager = &m;
    // Beside the hydraulics pad, clear of the touch schemes' switches below and the drift panel.
    Button* b = CreateTouchButton(hud, "Trailer Button", "TRAILER", {{0, 0}, {452, 684}, {150, 124}}, UiColors::panel);
    if (Transform* t = b->transform()->Find("Label")) m.texts.Add(t->gameObject()->GetComponent<Text>(), "TRAILER", "DORSE");
    Ref<TrailerButton> target(control);
    b->onClick.AddListener([target] {
        if (TrailerButton* c = target.get()) c->Toggle();
    });
    control->button = b->gameObject();
    b->gameObject()->SetActive(false);
}

}  // namespace dravenna
