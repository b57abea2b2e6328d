#pragma once
// The walking bob of a first-person camera: a figure-of-eight path, sideways once and up and down
// twice per step cycle, added to the camera's resting local position. The walker feeds it its
// speed each step; the cycle length is the walker's step interval, so a faster pace bobs faster.
#include "vorin/core/Vector.h"

namespace vorin {

class Transform;

class HeadBob {
public:
    float horizontalBobRange = 0.1f;        // m of sideways sway each side
    float verticalBobRange = 0.1f;          // m of rise and dip
    float verticalToHorizontalRatio = 2.0f; // up-and-down cycles per sideways cycle

    // Records the camera's resting local position and the distance of one bob cycle.
    void Setup(Transform* camera, float bobBaseInterval);
    // Advances the cycle by speed (m/s) over the frame time `dt` and returns the camera's local
    // position for this moment. Non-finite or negative speeds hold the cycle where it is.
    Vector3 DoHeadBob(float speed, float dt);

    // The bob curve: one cycle over t in [0, 1), starting and ending at 0, between -1 and 1.
    static float Curve(float t);

    Vector3 restPosition() const { return rest_; }
    float cycle() const { return cycleX_; }

private:
    Vector3 rest_;
    float interval_ = 2.0f;  // m of travel per cycle
    float cycleX_ = 0.0f;    // sideways cycle position, 0..1
    float cycleY_ = 0.0f;    // vertical cycle position, 0..1
};

}  // namespace vorin
