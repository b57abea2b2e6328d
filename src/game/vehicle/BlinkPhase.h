#pragma once
// The indicator blink: a triangle wave of period 2/3 s, lit while it is above half, so lamps are
// on for a third of a second and off for a third (three blinks every two seconds).
#include "vorin/core/Mathf.h"

namespace dravenna {

inline bool BlinkPhaseOn(float timeSeconds) {
    const float r = vorin::Mathf::Repeat(timeSeconds * 3.0f, 2.0f);
    return 1.0f - vorin::Mathf::Abs(r - 1.0f) > 0.5f;
}

}  // namespace dravenna
