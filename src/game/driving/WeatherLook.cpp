/*
 * Blends the lighting from one weather to the next and writes the result to the shared render
 * settings and the sun. Start copies the scene's own lighting into base_, For builds a weather's
 * full look from that copy, and LateUpdate watches for a changed weather, advances the fade and
 * applies the mix. Nothing is written until Start has run, because captured_ guards both
 * LateUpdate and OnDestroy. The last mix is kept in shown_, so a change that arrives in mid-fade
 * starts from what is on screen.
 */
#include "game/driving/WeatherLook.h"

#include "game/driving/MainManager.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

namespace {

Color Hex(const char* hex) { return Color::FromHex(hex); }

// One weather over the sunny scene: sky, ambient and fog colours, how near the fog closes in,
// what is left of the sun, and what lies on the ground.
struct Palette {
    const char *skyTop, *skyHorizon, *skyGround;
    const char *ambientSky, *ambientEquator, *ambientGround;
    float ambientScale;
    const char* fog;
    float fogStart, fogEnd;  // m; 0 keeps the scene's
    float halo;
    const char* sunColor;
    float sunScale;
    float snowCover, wetness;
};

// In WeatherType order after Sunny: Rainy, Snowy, Canny (snow lying under a clear cold sky),
// Mixed (a storm of rain and snow).
constexpr Palette kPalettes[] = {
    {"#6E7C89", "#A3ABB2", "#7D8086", "#8E99A3", "#9DA3A8", "#5F6660", 0.95f, "#99A1A8", 18, 210, 0.0f, "#D7DEE6", 0.30f, 0.0f, 0.85f},
    {"#9FB3C6", "#E2E7EB", "#D9DEE2", "#C6D3DE", "#E4E8EC", "#D8DDE2", 1.05f, "#DCE2E7", 25, 240, 0.15f, "#F1F4F8", 0.55f, 0.9f, 0.0f},
    {"#7FB2DE", "#E8EEF2", "#D9DEE2", "#B4CCE0", "#E6ECF0", "#D0D8DE", 1.0f, "#E3EAEF", 0, 0, 0.4f, "#FFF8EE", 1.0f, 0.8f, 0.0f},
    {"#4B555F", "#7D868E", "#5C6167", "#6F7A84", "#7A8187", "#555B58", 0.85f, "#747D85", 12, 170, 0.0f, "#C8D0DA", 0.18f, 0.4f, 0.95f},
};

// The result starts as a copy of b, so a setting without a line here takes the target's value on
// the first step of a fade. A setting that should fade needs its own line.
WeatherLook::Look Lerp(const WeatherLook::Look& a, const WeatherLook::Look& b, float t) {
    WeatherLook::Look out = b;
    RenderSettings& o = out.settings;
    const RenderSettings &x = a.settings, &y = b.settings;
    o.ambientSkyColor = Color::Lerp(x.ambientSkyColor, y.ambientSkyColor, t);
    o.ambientEquatorColor = Color::Lerp(x.ambientEquatorColor, y.ambientEquatorColor, t);
    o.ambientGroundColor = Color::Lerp(x.ambientGroundColor, y.ambientGroundColor, t);
    o.ambientIntensity = Mathf::Lerp(x.ambientIntensity, y.ambientIntensity, t);
    o.fogColor = Color::Lerp(x.fogColor, y.fogColor, t);
    o.fogStartDistance = Mathf::Lerp(x.fogStartDistance, y.fogStartDistance, t);
    o.fogEndDistance = Mathf::Lerp(x.fogEndDistance, y.fogEndDistance, t);
    o.fogDensity = Mathf::Lerp(x.fogDensity, y.fogDensity, t);
    o.skyTopColor = Color::Lerp(x.skyTopColor, y.skyTopColor, t);
    o.skyHorizonColor = Color::Lerp(x.skyHorizonColor, y.skyHorizonColor, t);
    o.skyGroundColor = Color::Lerp(x.skyGroundColor, y.skyGroundColor, t);
    o.sunHaloSize = Mathf::Lerp(x.sunHaloSize, y.sunHaloSize, t);
    o.snowColor = Color::Lerp(x.snowColor, y.snowColor, t);
    o.snowCover = Mathf::Lerp(x.snowCover, y.snowCover, t);
    o.wetness = Mathf::Lerp(x.wetness, y.wetness, t);
    out.sunColor = Color::Lerp(a.sunColor, b.sunColor, t);
    out.sunIntensity = Mathf::Lerp(a.sunIntensity, b.sunIntensity, t);
    return out;
}

}  // namespace

WeatherLook::Look WeatherLook::For(int type, const Look& base) {
    // Sunny is 0 and has no row, so it returns the scene's own look; the same test keeps type - 1
    // within the four rows.
    if (type < 1 || type > 4) return base;
    const Palette& p = kPalettes[type - 1];
    Look out = base;
    RenderSettings& s = out.settings;
    s.skyTopColor = Hex(p.skyTop);
    s.skyHorizonColor = Hex(p.skyHorizon);
    s.skyGroundColor = Hex(p.skyGround);
    s.ambientSkyColor = Hex(p.ambientSky);
    s.ambientEquatorColor = Hex(p.ambientEquator);
    s.ambientGroundColor = Hex(p.ambientGround);
    // Scaled from the base and not from the look on screen, so repeated weather changes never
    // compound.
    s.ambientIntensity = base.settings.ambientIntensity * p.ambientScale;
    s.fogColor = Hex(p.fog);
    // Canny has 0 here: it recolours the fog but keeps the scene's distances.
    if (p.fogEnd > 0) {
        s.fogStartDistance = p.fogStart;
        s.fogEndDistance = p.fogEnd;
    }
    s.sunHaloSize = p.halo;
    s.snowCover = p.snowCover;
    s.wetness = p.wetness;
    out.sunColor = Hex(p.sunColor);
    // A scene sun of 1.2 becomes 0.36 in rain (factor 0.30).
    out.sunIntensity = base.sunIntensity * p.sunScale;
    return out;
}

void WeatherLook::Start() {
    base_.settings = RenderSettings::Get();
    if (Light* light = sun) {
        base_.sunColor = light->color;
        base_.sunIntensity = light->intensity;
    }
    shown_ = from_ = base_;
    captured_ = true;
}

void WeatherLook::LateUpdate() {
    if (!captured_ || !mainManager) return;
    const int wanted = static_cast<int>(mainManager->currentWeather);
    // current_ starts at -1, so the first pass takes this branch even when the weather is Sunny.
    if (wanted != current_) {
        // The scene opens in its weather at once; a change made while driving fades across.
        from_ = current_ < 0 ? For(wanted, base_) : shown_;
        current_ = wanted;
        blend = 0.0f;
    }
    // A settled look is not written again; the settings are touched only while a fade runs.
    if (blend >= 1.0f) return;
    // Unscaled time keeps the fade going at its own pace when game time is slowed or stopped. A
    // fadeSeconds of 0 finishes in one step and avoids the division.
    blend = fadeSeconds > 0.0f ? Mathf::Clamp01(blend + Time::unscaledDeltaTime() / fadeSeconds) : 1.0f;
    // Smoothstep eases both ends: 0.5 s into a 2 s fade, blend is 0.25 and t is about 0.16.
    const float t = blend * blend * (3.0f - 2.0f * blend);
    shown_ = Lerp(from_, For(current_, base_), t);
    Apply(shown_);
}

void WeatherLook::OnDestroy() {
    // The lighting is shared by every scene: leave it as this scene found it.
    if (captured_) Apply(base_);
}

void WeatherLook::Apply(const Look& look) {
    // Replaces the whole settings object, including fields that no weather changes.
    RenderSettings::Get() = look.settings;
    if (Light* light = sun) {
        light->color = look.sunColor;
        light->intensity = look.sunIntensity;
    }
}

void WeatherLook::Reflect(TypeInfo& t) {
    using C = WeatherLook;
    VORIN_FIELDS(t, C, fadeSeconds, blend);
}

}  // namespace dravenna
