#pragma once
// A line at the bottom of the screen for keyboard players while the engine is off: the on-screen
// controls have a START button, the keyboard only has the T key, and nothing else says so. It
// sits on a dark panel sized to the line, so it reads over a bright road or sky.
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class MainManager;

class KeyboardHint : public vorin::Component {
    VORIN_COMPONENT(KeyboardHint)
public:
    vorin::Ref<MainManager> manager;
    vorin::Ref<vorin::Text> label;
    vorin::Ref<vorin::Image> panel;  // behind the label
    void Update() override;

private:
    std::string sizedFor_;  // the text the panel was last sized to
};

}  // namespace dravenna
