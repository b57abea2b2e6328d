#pragma once
// Keeps the phone's system bars hidden: applied when the scene starts and again every 10 s, since
// the system brings the bars back after a swipe or a dialog. Where there are no Android classes
// (the desktop) each attempt only leaves a line in the log.
#include "vorin/core/Component.h"

namespace dravenna {

class ImmersiveMode : public vorin::Component {
    VORIN_COMPONENT(ImmersiveMode)
public:
    // immersive-sticky 4096 + layout-fullscreen 1024 + layout-hide-navigation 512 + layout-stable 256
    // + fullscreen 4 + hide-navigation 2
    static constexpr int kSystemUiFlags = 5894;
    static constexpr float kRepeatSeconds = 10.0f;

    void Start() override;
    void Apply();
};

}  // namespace dravenna
