#include "vorin/core/Time.h"

#include <algorithm>

namespace vorin {

void Time::BeginFrame(float realDeltaTime) {
    float real = std::clamp(realDeltaTime, 0.0f, kMaximumDeltaTime);
    unscaledDeltaTime_ = real;
    unscaledTime_ += real;
    deltaTime_ = real * timeScale_;
    time_ += deltaTime_;
    smoothDeltaTime_ = frameCount_ == 0 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.2f;
    ++frameCount_;
}

bool Time::NextFixedStep() {
    // Compare with a hair of tolerance so 0.02-second frames give exactly one step each despite
    // rounding in the accumulated time.
    if (timeScale_ <= 0 || fixedTime_ + fixedDeltaTime_ > time_ + 1e-9) {
        inFixedStep_ = false;
        return false;
    }
    fixedTime_ += fixedDeltaTime_;
    inFixedStep_ = true;
    return true;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = smoothDeltaTime_ = 0;
    time_ = fixedTime_ = unscaledTime_ = 0;
    frameCount_ = 0;
    timeScale_ = 1;
    inFixedStep_ = false;
}

}  // namespace vorin
