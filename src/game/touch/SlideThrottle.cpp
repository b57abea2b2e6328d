#include "game/touch/SlideThrottle.h"

#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/PointerEventData.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {

using namespace vorin;

namespace {

constexpr float kSlideGain = 2.0f;   // throttle per screen height slid: half the height = 1
constexpr float kDecayRate = 0.5f;   // throttle per second once the finger is off

}  // namespace

void SlideThrottle::OnPointerDown(PointerEventData& e) {
    isDragging = true;
    initialPointerPosition = e.position;
}

void SlideThrottle::OnDrag(PointerEventData& e) {
    const float height = static_cast<float>(Screen::height);
    if (height <= 0) return;
    const float slid = (e.position.y - initialPointerPosition.y) / height;
    currentThrottle = Mathf::Clamp(slid * kSlideGain, 0.0f, maxThrottle);
    UpdateBar();
}

// The value stays where the finger left it; Update runs it down from there.
void SlideThrottle::OnPointerUp(PointerEventData&) { isDragging = false; }

void SlideThrottle::Update() {
    if (isDragging || currentThrottle <= 0.0f) return;
    currentThrottle = Mathf::Max(currentThrottle - kDecayRate * Time::deltaTime(), 0.0f);
    UpdateBar();
}

void SlideThrottle::UpdateBar() {
    RectTransform* bar = throttleBar.get();
    if (!bar) return;
    const float fill = maxThrottle > 0.0f ? currentThrottle / maxThrottle : 0.0f;
    bar->transform()->SetLocalScale({1.0f, fill, 1.0f});
}

void SlideThrottle::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, SlideThrottle, maxThrottle, currentThrottle, isDragging, initialPointerPosition);
}

}  // namespace dravenna
