#include "game/touch/TouchScale.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/RectTransform.h"

namespace dravenna {

using namespace vorin;

void TouchScale::Start() {
    if (!captured_) Capture();
}

void TouchScale::Capture() {
    rectTransform = GetComponent<RectTransform>();
    initialScale = transform()->localScale();
    captured_ = true;
}

// A press can arrive in the very first frame, before Start; the rest scale is taken then.
void TouchScale::ButtonDown() {
    if (!captured_) Capture();
    if (RectTransform* r = rectTransform.get()) r->transform()->SetLocalScale(initialScale * scaleDownMultiplier);
}

void TouchScale::ButtonUp() {
    if (!captured_) Capture();
    if (RectTransform* r = rectTransform.get()) r->transform()->SetLocalScale(initialScale);
}

void TouchScale::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, TouchScale, initialScale, scaleDownMultiplier);
    VORIN_METHODS(t, TouchScale, ButtonDown, ButtonUp);
}

}  // namespace dravenna
