#pragma once
// Golden-hour light for the town: a warm low sun with soft shadows, the sky gradient, ambient
// from sky and ground, and fog that melts the far edge into the horizon.
namespace vorin {
class Light;
class Transform;
}

namespace dravenna::townmap {

constexpr float kTownFogStart = 140.0f;  // m from the camera
constexpr float kTownFogEnd = 720.0f;    // m: the far fence line and the woods melt into the horizon

vorin::Light* BuildTownLighting(vorin::Transform* parent);

}  // namespace dravenna::townmap
