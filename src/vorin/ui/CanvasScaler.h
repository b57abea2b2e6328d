#pragma once
// Scales a root canvas with the screen so a layout made for 1920 x 1080 fits any screen: the scale
// blends the width ratio and the height ratio in log space by matchWidthOrHeight (0 width, 1 height).
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"

namespace vorin {

enum class UiScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
    VORIN_COMPONENT(CanvasScaler)

    UiScaleMode uiScaleMode = UiScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};  // pixels the layout was made for
    float matchWidthOrHeight = 0.5f;          // 0 follow the width, 1 follow the height
    float scaleFactor = 1.0f;                 // ConstantPixelSize only

    // Canvas units to pixels for a screen of this size.
    float ScaleFor(Vector2 screen) const;

private:
    float Compute(Vector2 screen) const;
    // The last answer and what it was worked out from: layout asks every frame for the same one.
    struct Memo {
        UiScaleMode mode;
        Vector2 reference, screen;
        float match, factor, result;
        bool valid = false;
    };
    mutable Memo memo_;
};

}  // namespace vorin
