#pragma once
// Fills the boot scene's opening bar from the manager's timer (0..100).
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Image.h"

namespace dravenna {

class StartManager;

class OpeningBar : public vorin::Component {
    VORIN_COMPONENT(OpeningBar)
public:
    vorin::Ref<StartManager> manager;
    vorin::Ref<vorin::Image> fill;
    void Update() override;
};

}  // namespace dravenna
