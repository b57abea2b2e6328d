#pragma once
// The HUD's TRAILER button, for touch players (the keyboard has U): it shows only while the driven
// car has a trailer out, and a tap parks the trailer or couples it again.
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace dravenna {

class MainManager;

class TrailerButton : public vorin::Component {
    VORIN_COMPONENT(TrailerButton)
public:
    vorin::Ref<MainManager> manager;
    vorin::Ref<vorin::GameObject> button;  // shown while there is a trailer
    void Update() override;
    // Parks or couples the driven car's trailer; nothing without one.
    void Toggle();
};

// Builds the button beside the hydraulics pad and the component that runs it.
void BuildTrailerButton(vorin::Transform* hud, MainManager& manager);

}  // namespace dravenna
