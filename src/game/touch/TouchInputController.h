#pragma once
// Camera look from a one-finger drag on the free part of the screen. One finger is followed at a
// time; a finger that starts on a UI control, outside the chosen screen area or while another one
// is followed is never taken. The axes are this frame's movement scaled by the screen size (a drag
// across the whole width in one frame reads 2 with the default sensitivity), so the cameras
// multiply them by their own rates and frame time.
#include <string>
#include <string_view>

#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

enum class TouchArea { FullScreen = 0, RightSide = 1, LeftSide = 2 };

class TouchInputController final : public vorin::Component {
    VORIN_COMPONENT(TouchInputController)
public:
    float sensitivity = 2.0f;                 // axis scale: full-width drag in one frame = sensitivity
    bool invertY = false;                     // negate the vertical axis
    bool debugMode = false;                   // an editor-only overlay; the player build has none
    TouchArea touchArea = TouchArea::RightSide;  // where a drag may start and continue
    float sideThreshold = 0.5f;               // split line, share of the screen width (0..1)
    vorin::Vector2 touchDelta;                // followed finger's movement this frame, pixels
    vorin::Vector2 lastTouchPosition;         // followed finger's last used position, pixels
    bool isTouching = false;
    int activeTouchId = -1;                   // finger id followed; -1 none

    float TouchAxisX() const { return touchAxisX_; }
    float TouchAxisY() const { return touchAxisY_; }
    // Declared for a pinch gesture that is not measured yet, so it always reads 0.
    float TouchScroll() const { return touchScroll_; }

    // "mouse x"/"horizontal", "mouse y"/"vertical", "scroll"/"pinch" in any letter case; others 0.
    float GetTouchAxis(std::string_view axisName) const;
    std::string GetCurrentTouchAreaInfo() const;

    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    bool IsOverUi(vorin::Vector2 screen) const;
    bool IsInArea(vorin::Vector2 screen) const;
    void Release();
    void Follow(vorin::Vector2 screen);

    float touchAxisX_ = 0.0f;
    float touchAxisY_ = 0.0f;
    float touchScroll_ = 0.0f;
};

}  // namespace dravenna
