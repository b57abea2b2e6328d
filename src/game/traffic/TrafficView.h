#pragma once
// Whether a traffic car is out of the player's sight, where only its movement matters: no look-
// ahead ray (nothing it stops for is out there: the player's car and the walker are always near
// the camera), no wheel spin, no sound or lamp changes. Measured from the main camera; without one
// (headless tests) every car counts as near.
#include "vorin/core/Vector.h"

namespace vorin {
class Camera;
}

namespace dravenna {

struct TrafficView {
    // m: beyond this a traffic car is only moved.
    static constexpr float kFarDistance = 120.0f;
    static bool IsFar(vorin::Vector3 position);
    // The main camera, for every traffic car's look at it: found once a frame rather than by a walk
    // over the scene's cameras per car and question, and found again as soon as objects came, went
    // or changed activity, a tag was written or a camera was switched on or off. Null without one.
    static const vorin::Camera* MainCamera();
};

}  // namespace dravenna
