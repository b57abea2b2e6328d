#pragma once
// What each weather does to the town's light: a greyer, darker sky and fog in rain, a white,
// cold light with snow lying on the ground and the roofs, a storm's near-dark. The scene's own
// (sunny) lighting is taken as it is at start; each other weather is a set of factors and colours
// over it, and a change of weather fades across in a couple of seconds instead of snapping.
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/render/Light.h"
#include "vorin/render/RenderSettings.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class WeatherLook final : public vorin::Component {
    VORIN_COMPONENT(WeatherLook)
public:
    vorin::Ref<MainManager> mainManager;  // whose currentWeather is shown
    vorin::Ref<vorin::Light> sun;         // dimmed and cooled under cloud
    float fadeSeconds = 2.0f;             // s a change of weather takes to settle
    float blend = 1.0f;                   // 0..1 of the way from the previous look to the current

    // The look of weather `type` (WeatherType order) over the sunny scene `base` and its sun.
    struct Look {
        vorin::RenderSettings settings;
        vorin::Color sunColor;
        float sunIntensity = 1.0f;
    };
    static Look For(int type, const Look& base);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void Apply(const Look& look);
    Look base_;          // the scene as built
    Look from_, shown_;  // fading from, and what is on screen
    int current_ = -1;   // the weather faded to
    bool captured_ = false;
};

}  // namespace dravenna
