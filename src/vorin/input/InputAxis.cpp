/*
 * Advances one smoothed axis per call; at sensitivity 3 and dt 0.1, a target of 1 takes 0 to 0.3.
 */
#include "vorin/input/InputAxis.h"

#include "vorin/core/Mathf.h"

namespace vorin {

void InputAxis::Step(float target, float dt) {
    if (target != 0.0f) {
        if (snap && value * target < 0.0f) value = 0.0f;
        value = Mathf::MoveTowards(value, target, sensitivity * dt);
    } else {
        value = Mathf::MoveTowards(value, 0.0f, gravity * dt);
    }
}

}  // namespace vorin
