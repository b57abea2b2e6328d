#include "vorin/render/RenderSettings.h"

namespace vorin {

namespace {
RenderSettings Defaults() {
    RenderSettings s;
    s.skyTopColor = Color::FromHex("#8CC8F0");
    s.skyHorizonColor = Color::FromHex("#F6E3C2");
    s.skyGroundColor = Color::FromHex("#B9B09A");
    s.fogColor = s.skyHorizonColor;
    // Sky-blue from above, warm bounce from the ground; the equator sits between them.
    s.ambientSkyColor = Color::FromHex("#A9CBE6");
    s.ambientEquatorColor = Color::FromHex("#D9CDB4");
    s.ambientGroundColor = Color::FromHex("#8E8466");
    return s;
}
}  // namespace

RenderSettings& RenderSettings::Get() {
    static RenderSettings settings = Defaults();
    return settings;
}

void RenderSettings::Reset() { Get() = Defaults(); }

}  // namespace vorin
