#pragma once
// The on-screen steering wheel's picture, drawn procedurally: a dark rim with an orange top
// marker (so the turn reads at a glance), three spokes and a hub, transparent between them.
#include <memory>

#include "vorin/ui/UiTexture.h"

namespace dravenna {

// Square RGBA picture of `size` pixels (built once per size, then shared).
std::shared_ptr<vorin::UiTexture> SteeringWheelTexture(int size = 256);

}  // namespace dravenna
