/*
 * Reduces the frame's touch list to two look axes. Update picks or keeps one finger id, Follow
 * measures its step, Release forgets it, and the scaling happens once after the whole list has
 * been walked. The getters return what the last Update stored, so a caller that runs earlier in
 * the frame reads the previous frame's movement.
 */
#include "game/touch/TouchInputController.h"

#include <cctype>
#include <vector>

#include "vorin/core/NumberFormat.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/EventSystem.h"

namespace dravenna {

using namespace vorin;

namespace {

// A resting finger still reports tiny jitter; below this squared distance (pixels²) it has not moved.
constexpr float kStationaryJitterSqr = 0.01f;

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

float TouchInputController::GetTouchAxis(std::string_view axisName) const {
    const std::string name = Lower(axisName);
    if (name == "mouse x" || name == "horizontal") return TouchAxisX();
    if (name == "mouse y" || name == "vertical") return TouchAxisY();
    if (name == "scroll" || name == "pinch") return TouchScroll();
    return 0.0f;
}

std::string TouchInputController::GetCurrentTouchAreaInfo() const {
    switch (touchArea) {
        case TouchArea::FullScreen: return "Full Screen";
        case TouchArea::RightSide: return FormatString("Right Side (>{0:F0}%)", sideThreshold * 100.0f);
        case TouchArea::LeftSide: return FormatString("Left Side (<{0:F0}%)", sideThreshold * 100.0f);
    }
    return "Unknown";
}

// Without an event system no pointer reaches the UI, so nothing is over it either.
bool TouchInputController::IsOverUi(Vector2 screen) const {
    const EventSystem* events = EventSystem::current();
    return events && !events->RaycastAll(screen).empty();
}

// Both comparisons are strict: at a width of 1920 and a threshold of 0.5 the split is 960, and a
// finger at exactly 960 is on neither side.
bool TouchInputController::IsInArea(Vector2 screen) const {
    const float split = sideThreshold * static_cast<float>(Screen::width);
    switch (touchArea) {
        case TouchArea::LeftSide: return screen.x < split;
        case TouchArea::RightSide: return screen.x > split;
        default: return true;
    }
}

void TouchInputController::Release() {
    isTouching = false;
    activeTouchId = -1;
    touchDelta = Vector2::zero();
}

void TouchInputController::Follow(Vector2 screen) {
    // Taken before lastTouchPosition is overwritten, or the difference would be zero.
    touchDelta = screen - lastTouchPosition;
    lastTouchPosition = screen;
}

void TouchInputController::Update() {
    touchDelta = Vector2::zero();
    const std::vector<Touch>& touches = Input::touches();
    if (touches.empty()) {
        isTouching = false;
        activeTouchId = -1;
        touchAxisX_ = touchAxisY_ = 0.0f;
        return;
    }

    for (const Touch& t : touches) {
        const Vector2 p = t.position;
        const bool overUi = IsOverUi(p);
        const bool inArea = IsInArea(p);
        const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        // A lift ends the drag wherever it happens, without regard to area or UI. The id is then
        // free, so a finger that begins later in the same list can take over.
        if (ended && t.fingerId == activeTouchId) {
            Release();
            continue;
        }
        if (t.phase == TouchPhase::Began) {
            if (inArea && !overUi && activeTouchId == -1) {
                activeTouchId = t.fingerId;
                isTouching = true;
                // Starting from the touch point keeps the first movement from jumping across from
                // where the previous drag ended.
                lastTouchPosition = p;
            }
            continue;
        }
        // After a Release, a finger still on the screen is skipped here, since only a Began phase
        // assigns an id.
        if (t.fingerId != activeTouchId) continue;
        if (t.phase == TouchPhase::Moved) {
            // Sliding onto a control or across the split line lets go: the drag belongs elsewhere now.
            if (overUi || !inArea) Release();
            else Follow(p);
        } else if (t.phase == TouchPhase::Stationary) {
            // Below the threshold lastTouchPosition stays put, so slow drift adds up until it
            // exceeds 0.1 px and then counts in full.
            if ((p - lastTouchPosition).sqrMagnitude() > kStationaryJitterSqr) Follow(p);
        }
    }

    if (isTouching) {
        // A step of 96 px on a 1920 px wide screen at sensitivity 2 gives 2 * 96 / 1920 = 0.1.
        touchAxisX_ = sensitivity * touchDelta.x / static_cast<float>(Screen::width);
        touchAxisY_ = sensitivity * touchDelta.y / static_cast<float>(Screen::height);
        if (invertY) touchAxisY_ = -touchAxisY_;
    } else {
        touchAxisX_ = touchAxisY_ = 0.0f;
    }
}

void TouchInputController::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, TouchInputController, sensitivity, invertY, debugMode, touchArea, sideThreshold,
                                          touchDelta, lastTouchPosition, isTouching, activeTouchId);
    t.Property("TouchAxisX", &TouchInputController::TouchAxisX);
    t.Property("TouchAxisY", &TouchInputController::TouchAxisY);
    t.Property("TouchScroll", &TouchInputController::TouchScroll);
    t.Property("GetCurrentTouchAreaInfo", &TouchInputController::GetCurrentTouchAreaInfo);
}

}  // namespace dravenna
