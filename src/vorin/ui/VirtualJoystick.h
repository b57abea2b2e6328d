#pragma once
// An on-screen stick for phones: a finger dragged from the centre of the round base moves the knob
// and publishes the offset (-1..1 per axis, knob at the rim = 1) as input axes by name, "Horizontal"
// and "Vertical" by default. A zoom stick can publish "Mouse ScrollWheel" on its vertical axis.
#include <string>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {

class VirtualJoystick final : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
    VORIN_COMPONENT(VirtualJoystick)

    Ref<RectTransform> handle;          // the knob, a child centred on the base
    float handleRange = 1.0f;           // knob travel as a share of the base's radius
    float deadZone = 0.1f;              // offsets below this read 0
    std::string horizontalAxis = "Horizontal";  // empty: not published
    std::string verticalAxis = "Vertical";

    Vector2 input() const { return input_; }
    bool isHeld() const { return held_; }

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnDisable() override;

private:
    void Follow(Vector2 screen);
    void Publish();
    Vector2 input_;
    bool held_ = false;
};

}  // namespace vorin
