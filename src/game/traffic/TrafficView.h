#pragma once
// Whether a traffic car is out of the player's sight, where only its movement matters: no look-
// ahead ray (nothing it stops for is out there: the player's car and the walker are always near
// the camera), no wheel spin, no sound or lamp changes. Measured from the main camera; without one
// (headless tests) every car counts as near.
#include "vorin/core/Vector.h"

namespace dravenna {

struct TrafficView {
    // m: beyond this a traffic car is only moved.
    static constexpr float kFarDistance = 120.0f;
    static bool IsFar(vorin::Vector3 position);
};

}  // namespace dravenna
