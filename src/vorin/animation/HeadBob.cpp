#include "vorin/animation/HeadBob.h"

#include <cmath>

#include "vorin/core/Transform.h"

namespace vorin {

void HeadBob::Setup(Transform* camera, float bobBaseInterval) {
    rest_ = camera ? camera->localPosition() : Vector3::zero();
    interval_ = std::isfinite(bobBaseInterval) && bobBaseInterval > 0.01f ? bobBaseInterval : 2.0f;
    cycleX_ = cycleY_ = 0.0f;
}

float HeadBob::Curve(float t) {
    // A smooth sine: the head passes the middle fastest and turns gently at the ends.
    return std::sin(t * 6.28318531f);
}

Vector3 HeadBob::DoHeadBob(float speed, float dt) {
    if (std::isfinite(speed) && speed > 0.0f && std::isfinite(dt) && dt > 0.0f) {
        const float advance = speed * dt / interval_;
        cycleX_ = std::fmod(cycleX_ + advance, 1.0f);
        cycleY_ = std::fmod(cycleY_ + advance * verticalToHorizontalRatio, 1.0f);
    }
    // The vertical curve is shifted so the head is lowest as each foot lands.
    const float x = Curve(cycleX_) * horizontalBobRange;
    const float y = -std::fabs(Curve(cycleY_ * 0.5f)) * verticalBobRange + verticalBobRange * 0.5f;
    return rest_ + Vector3{x, y, 0.0f};
}

}  // namespace vorin
