#pragma once
// The on-screen steering wheel's picture, drawn procedurally: a dark rim with an orange top
// marker (so the turn reads at a glance), three spokes and a hub, transparent between them.
#include <memory>

#include "vorin/ui/UiTexture.h"

namespace dravenna {

// The on-screen wheel's picture: sharp up to a 512-pixel wheel on big screens.
inline constexpr int kSteeringWheelPixels = 512;

// Square RGBA picture of `size` pixels (built once per size, then shared). The on-screen wheel's
// size may be asked for from any thread (the HUD's painter); other sizes from the main thread.
std::shared_ptr<vorin::UiTexture> SteeringWheelTexture(int size = 256);

}  // namespace dravenna
