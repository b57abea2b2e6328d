#pragma once
// Pictures the driving HUD draws, made procedurally: the speed dial with its tick marks and
// revolution band, and the orange boost vignette round the screen edges.
#include <memory>

#include "vorin/ui/UiTexture.h"

namespace dravenna {

// Start and sweep of the dial's scale: 0 km/h sits 165 degrees anticlockwise from the top and
// the scale runs clockwise through 330 degrees.
inline constexpr float kDialZeroDeg = 165.0f;
inline constexpr float kDialSweepDeg = 330.0f;

// A round dial: dark face, a light rim, a tick every 10 km/h (long ones every 30) and a red band
// at the top of the revolution scale. Square, `size` pixels, built once and shared.
std::shared_ptr<vorin::UiTexture> SpeedDialTexture(int size = 512);
// Transparent in the middle, orange toward the edges; stretched over the whole screen.
std::shared_ptr<vorin::UiTexture> BoostVignetteTexture();

// Starts painting the HUD's pictures at the sizes the HUD uses (the dial, the vignette, the
// steering wheel) on a worker thread, so the driving scene's first build does not paint them
// pixel by pixel (the garage starts it). Whoever asks for one still being painted waits for it; none is painted twice.
// The worker finishes at exit.
void PrepareHudTexturesInBackground();

}  // namespace dravenna
