/*
 * Works out the canvas scale for a screen size and reuses the last result until the screen or one
 * of the settings it depends on changes.
 */
#include "vorin/ui/CanvasScaler.h"

#include <cmath>

#include "vorin/core/Mathf.h"

namespace vorin {

float CanvasScaler::ScaleFor(Vector2 screen) const {
    const Memo& m = memo_;
    if (m.valid && m.mode == uiScaleMode && m.reference == referenceResolution && m.screen == screen &&
        m.match == matchWidthOrHeight && m.factor == scaleFactor)
        return m.result;
    const float result = Compute(screen);
    memo_ = {uiScaleMode, referenceResolution, screen, matchWidthOrHeight, scaleFactor, result, true};
    return result;
}

float CanvasScaler::Compute(Vector2 screen) const {
    if (uiScaleMode == UiScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A screen twice the reference width at the reference height has logs 1 and 0; a match of 0.5
    // gives 2 to the power 0.5, about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

}  // namespace vorin
