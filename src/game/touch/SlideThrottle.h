#pragma once
// A vertical slide control: the distance a finger slides up from where it went down sets a
// throttle between 0 and maxThrottle (half the screen height = 1), shown by a bar that grows
// upwards. Let go, the value runs back to 0 at 0.5 per second.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {
class TypeInfo;
}  // namespace vorin

namespace dravenna {

class SlideThrottle final : public vorin::Component,
                            public vorin::IPointerDownHandler,
                            public vorin::IDragHandler,
                            public vorin::IPointerUpHandler {
    VORIN_COMPONENT(SlideThrottle)
public:
    vorin::Ref<vorin::RectTransform> throttleBar;  // its vertical scale shows the value
    float maxThrottle = 1.0f;                      // upper limit of the value
    float currentThrottle = 0.0f;                  // 0..maxThrottle
    bool isDragging = false;                       // a finger is on the control
    vorin::Vector2 initialPointerPosition;         // where the finger went down, screen px

    void OnPointerDown(vorin::PointerEventData& e) override;
    void OnDrag(vorin::PointerEventData& e) override;
    void OnPointerUp(vorin::PointerEventData& e) override;
    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void UpdateBar();
};

}  // namespace dravenna
