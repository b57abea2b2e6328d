#pragma once
// The camera-name label of the driving HUD: a caption on a dark pill, shown for a second after
// each camera switch. The manager enables and disables the text; the pill follows it.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class MainManager;

// A backdrop shown exactly while its label's text component is enabled.
class LabelBackdrop final : public vorin::Component {
    VORIN_COMPONENT(LabelBackdrop)
public:
    vorin::Ref<vorin::Text> label;
    vorin::Ref<vorin::Image> backdrop;
    void LateUpdate() override;
};

// Builds "Camera Label" (pill) with its text "Camera Text" under `hud` and hands the text to `m`.
void BuildCameraLabel(vorin::Transform* hud, MainManager& m);

}  // namespace dravenna
