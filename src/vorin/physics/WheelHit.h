#pragma once
// A wheel's contact with the ground during the last step.
#include "vorin/core/Vector.h"

namespace vorin {

class Collider;

struct WheelHit {
    Vector3 point;
    Vector3 normal;
    Vector3 forwardDir;   // the tyre's rolling direction on the ground plane
    Vector3 sidewaysDir;  // normal x forwardDir (to the wheel's right)
    float force = 0;      // suspension force (the tyre load), N
    float forwardSlip = 0;   // > 0 when the tyre spins faster than the ground passes
    float sidewaysSlip = 0;  // radians; > 0 when the contact slides toward sidewaysDir
    Collider* collider = nullptr;
};

}  // namespace vorin
