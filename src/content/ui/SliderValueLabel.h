#pragma once
// A slider's value written beside it ("75 %", "750 m"), kept up to date also when the value is
// set without notifying (as the settings do when they load).
#include <cmath>
#include <functional>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"

namespace dravenna {

class SliderValueLabel final : public vorin::Component {
    VORIN_COMPONENT(SliderValueLabel)
public:
    vorin::Ref<vorin::Slider> slider;
    vorin::Ref<vorin::Text> label;
    std::function<std::string(float)> format;

    void Update() override {
        if (!slider || !label || !format) return;
        const float v = slider->value();
        if (v == shown_) return;
        shown_ = v;
        label->text = format(v);
    }

private:
    float shown_ = NAN;
};

}  // namespace dravenna
