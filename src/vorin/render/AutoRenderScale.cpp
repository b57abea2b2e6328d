#include "vorin/render/AutoRenderScale.h"

#include <algorithm>
#include <cmath>

namespace vorin {

namespace {
constexpr float kHitch = 0.5f;         // s: longer frames are loads or stalls, not a trend
constexpr float kDownAfter = 0.25f;    // s of slow frames in a row before a cut
constexpr float kUpAfter = 1.5f;       // s of fast frames in a row before a raise
constexpr float kSlow = 1.1f;          // over target by this factor: cut
constexpr float kRoom = 0.7f;          // under target by this factor: raise
constexpr float kSmoothing = 0.3f;     // weight of the newest frame in the average

// Down to a whole step (a hair of slack so 0.7 stays 0.7).
float StepBelow(float s) { return std::floor(s / AutoRenderScale::kStep + 1e-3f) * AutoRenderScale::kStep; }
}  // namespace

void AutoRenderScale::Reset(float scale) {
    scale_ = std::isfinite(scale) ? std::max(scale, kMinScale) : 1.0f;
    average_ = 0.0f;
    samples_ = 0;
    slowFor_ = roomFor_ = 0.0f;
}

float AutoRenderScale::Update(float frameSeconds, float targetSeconds, float ceiling) {
    if (!std::isfinite(ceiling) || ceiling <= 0) ceiling = 1.0f;
    ceiling = std::max(ceiling, kMinScale);
    if (scale_ > ceiling) Reset(ceiling);
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0 || frameSeconds > kHitch || !std::isfinite(targetSeconds) ||
        targetSeconds <= 0)
        return scale_;
    average_ = samples_ == 0 ? frameSeconds : average_ + (frameSeconds - average_) * kSmoothing;
    ++samples_;
    // Only a trend moves the scale: the average has to stay over (or under) for a while.
    slowFor_ = average_ > targetSeconds * kSlow ? slowFor_ + frameSeconds : 0.0f;
    roomFor_ = average_ < targetSeconds * kRoom ? roomFor_ + frameSeconds : 0.0f;
    if (slowFor_ >= kDownAfter && scale_ > kMinScale) {
        float wanted = scale_ * std::sqrt(targetSeconds / average_);
        Reset(std::clamp(StepBelow(std::min(wanted, scale_ - kStep)), kMinScale, ceiling));
    } else if (roomFor_ >= kUpAfter && scale_ < ceiling) {
        Reset(std::min(StepBelow(scale_ + kStep), ceiling));
    }
    return scale_;
}

}  // namespace vorin
