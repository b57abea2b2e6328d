#pragma once
// The frame rate and frame time, averaged over `updateInterval` seconds, as one large red line
// over the game. Drawn only while the game's diagnostics key has it shown.
#include <string>

#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ConsoleGUIDisplay : public vorin::Component {
    VORIN_COMPONENT(ConsoleGUIDisplay)
public:
    float ms = 0;
    float fps = 0;
    float timeleft = 0;
    int frames = 0;
    float accum = 0;
    float updateInterval = 0.5f;
    bool visible = false;  // the line is drawn at all

    // "60.00 FPS | 16.67 MS"
    std::string Line() const;

    void Start() override;
    void Update() override;
    void OnGUI() override;
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
