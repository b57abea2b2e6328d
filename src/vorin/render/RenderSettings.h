#pragma once
// The scene's lighting environment: hemisphere ambient, fog and the sky gradient. Scenes set it in
// their builders; Reset() restores the sunny default look (sky #8CC8F0 to #F6E3C2, fog matched
// to the horizon).
#include "vorin/core/Color.h"

namespace vorin {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    Color ambientSkyColor;
    Color ambientEquatorColor;
    Color ambientGroundColor;
    float ambientIntensity = 0.6f;

    bool fog = true;
    FogMode fogMode = FogMode::Linear;
    Color fogColor;
    float fogDensity = 0.01f;          // exponential modes, per metre
    float fogStartDistance = 40.0f;    // linear mode, metres
    float fogEndDistance = 320.0f;

    Color skyTopColor;
    Color skyHorizonColor;
    Color skyGroundColor;  // below the horizon
    float sunHaloSize = 0.5f;  // 0: no glow around the sun in the sky

    // Weather on lit surfaces that face the sky (ground, roofs, bonnets).
    Color snowColor = Color::FromHex("#EEF2F6");
    float snowCover = 0.0f;  // 0..1: how much of such a face snow hides, in drifts
    float wetness = 0.0f;    // 0..1: rain darkens such faces and gives them a wet sheen

    static RenderSettings& Get();
    static void Reset();
};

}  // namespace vorin
