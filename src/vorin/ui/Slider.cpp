/*
 * Maps a value in a range to a fraction of a track and back. Setters and pointer input meet in
 * Set, which clamps, stores, updates the fill and handle anchors and then notifies. Pointer
 * positions are measured on the rectangle the handle or fill is anchored in, so the handle lands
 * under the finger.
 */
#include "vorin/ui/Slider.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/PointerEventData.h"

namespace vorin {

float Slider::Clamp(float v) const {
    // Sorting the limits lets a range run backwards, with min above max.
    v = Mathf::Clamp(v, Mathf::Min(min_, max_), Mathf::Max(min_, max_));
    return whole_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    if (v == value_) {
        // The value may be the same while the range is not: 5 in 0..10 sits at 0.5, but after the
        // maximum becomes 20 it sits at 0.25.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
}
void Slider::SetWholeNumbers(bool on) {
    whole_ = on;
    Set(value_, true);
}

// An empty range reads as 0, since there is no span to divide by.
float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(min_, max_, Mathf::Clamp01(t))); }

void Slider::Awake() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool rev = IsReversed(direction);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // A reversed fill grows from the far end: t = 0.3 covers 0.7 to 1.
        if (rev) (axis == 0 ? mn.x : mn.y) = 1 - t;
        else (axis == 0 ? mx.x : mx.y) = t;
        fill->anchorMin = mn;
        fill->anchorMax = mx;
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        const float at = rev ? 1 - t : t;
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        // Both anchors meet at one point along the axis, so the handle's length there comes from
        // its size delta alone.
        handle->anchorMin = mn;
        handle->anchorMax = mx;
    }
}

// The rectangle the value maps onto: the handle's or the fill's area, else the slider itself.
RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect.get(); f && f->parentRect()) return f->parentRect();
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vector2 screen) {
    RectTransform* track = Track();
    Vector2 local;
    if (!track || !track->ScreenToLocal(screen, local)) return;
    const Rect r = track->rect();
    const int axis = AxisOf(direction);
    const float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // Subtracting the rectangle's minimum matters because local space starts at the pivot: width
    // 200 with a centred pivot and local x -50 gives (-50 + 100) / 200 = 0.25. Fractions beyond
    // the ends are clamped in SetNormalizedValue.
    float t = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    if (IsReversed(direction)) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (interactable) FollowPointer(e.position);
}

void Slider::OnDrag(PointerEventData& e) {
    if (interactable) FollowPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::Reflect(TypeInfo& t) {
    t.Property("value", &Slider::value);
    VORIN_METHOD(t, Slider, SetValue);
}

}  // namespace vorin
