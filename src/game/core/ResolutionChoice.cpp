/*
 * Turns a settings choice into a target size and scale, and fits a target to the screen's shape.
 * Both functions depend on their arguments alone.
 */
#include "game/core/ResolutionChoice.h"

#include "vorin/core/Mathf.h"

namespace dravenna {

ResolutionTarget ResolutionFor(int choice) {
    switch (choice) {
        case 0: return {640, 360, 0.25f};
        case 1: return {854, 480, 0.5f};
        case 2: return {1280, 720, 0.7f};
        case 3: return {1920, 1080, 0.8f};
        case 4: return {2560, 1440, 1.0f};
        default: return {1280, 720, 1.0f};
    }
}

ScreenSize FitToRatio(int targetWidth, int targetHeight, float screenRatio) {
    ScreenSize s{targetWidth, vorin::Mathf::RoundToInt(static_cast<float>(targetWidth) / screenRatio)};
    // For 1280 x 720 at ratio 2, the height 640 fits and stays. At 4:3 it would be 960, so the
    // result is 960 x 720.
    if (targetHeight < s.height) s = {vorin::Mathf::RoundToInt(static_cast<float>(targetHeight) * screenRatio), targetHeight};
    return s;
}

}  // namespace dravenna
