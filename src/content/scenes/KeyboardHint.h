#pragma once
// A line at the bottom of the screen for keyboard players while the engine is off: the on-screen
// controls have a START button, the keyboard only has the T key, and nothing else says so.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class MainManager;

class KeyboardHint : public vorin::Component {
    VORIN_COMPONENT(KeyboardHint)
public:
    vorin::Ref<MainManager> manager;
    vorin::Ref<vorin::Text> label;
    void Update() override;
};

}  // namespace dravenna
