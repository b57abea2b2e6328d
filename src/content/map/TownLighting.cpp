/*
 * Sets the scene-wide sky, ambient and fog values, then creates one directional sun under the
 * given parent and returns its light for the caller to keep.
 */
#include "content/map/TownLighting.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Light.h"
#include "vorin/render/RenderSettings.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {
// At 35 degrees a shadow is about 1.43 times as long as its caster is tall: a 10 m wall throws
// 14.3 m.
constexpr float kSunElevation = 35.0f;  // degrees above the horizon
constexpr float kSunHeading = 50.0f;    // degrees: the light travels north-east, from behind the spawn's left
}  // namespace

Light* BuildTownLighting(Transform* parent) {
    // The reset must come first, as it would wipe any value set before it.
    RenderSettings::Reset();
    RenderSettings& rs = RenderSettings::Get();
    rs.skyTopColor = Color::FromHex("#8CC8F0");
    rs.skyHorizonColor = Color::FromHex("#F6E3C2");
    rs.skyGroundColor = Color::FromHex("#C9C2A4");
    rs.ambientSkyColor = Color::FromHex("#A9CBE6");
    rs.ambientEquatorColor = Color::FromHex("#E9D9BC");
    rs.ambientGroundColor = Color::FromHex("#7C8C5A");
    rs.ambientIntensity = 0.62f;
    rs.fog = true;
    rs.fogMode = FogMode::Linear;
    // Copied once, so it has to follow the horizon colour's assignment, and a later change to that
    // colour needs this one repeated.
    rs.fogColor = rs.skyHorizonColor;  // far geometry fades into the horizon band
    rs.fogStartDistance = kTownFogStart;
    rs.fogEndDistance = kTownFogEnd;

    GameObject* sun = GameObject::Create("Sun", parent);
    sun->transform()->SetRotation(Quaternion::Euler(kSunElevation, kSunHeading, 0.0f));
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    light->color = Color::FromHex("#FFF1D6");
    light->intensity = 1.15f;
    light->shadows = LightShadows::Soft;
    light->shadowStrength = 0.85f;
    return light;
}

}  // namespace dravenna::townmap
