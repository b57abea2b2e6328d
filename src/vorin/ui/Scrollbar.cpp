/*
 * Keeps a value from 0 to 1 and shows it by anchoring a handle inside its track. Pointer input is
 * turned into a track fraction and then a value, the inverse of how the handle is placed. Changes
 * of value go through Set, which clamps, snaps, moves the handle and then notifies, so a listener
 * sees the finished state.
 */
#include "vorin/ui/Scrollbar.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/ui/PointerEventData.h"

namespace vorin {

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Five steps snap to quarters: 0.6 becomes round(2.4) / 4 = 0.5.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::Awake() { UpdateVisuals(); }

RectTransform* Scrollbar::Track() const {
    if (RectTransform* h = handleRect.get(); h && h->parentRect()) return h->parentRect();
    return GetComponent<RectTransform>();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = AxisOf(direction);
    // The handle's start travels over what its size leaves free: size 0.2 and value 0.5 span 0.4
    // to 0.6.
    float start = value_ * (1 - size_);
    if (IsReversed(direction)) start = 1 - size_ - start;
    Vector2 mn{0, 0}, mx{1, 1};
    (axis == 0 ? mn.x : mn.y) = start;
    (axis == 0 ? mx.x : mx.y) = start + size_;
    handle->anchorMin = mn;
    handle->anchorMax = mx;
}

// The value that puts the handle's grabbed point under `screen`.
float Scrollbar::ValueAt(Vector2 screen, bool& ok) const {
    ok = false;
    RectTransform* track = Track();
    Vector2 local;
    if (!track || !track->ScreenToLocal(screen, local)) return value_;
    const Rect r = track->rect();
    const int axis = AxisOf(direction);
    const float len = axis == 0 ? r.width : r.height;
    // A handle as long as the track has nowhere to go, and the division below would be by zero.
    if (len <= 0 || size_ >= 1) return value_;
    float t = (axis == 0 ? local.x - r.x : local.y - r.y) / len;  // 0..1 along the track
    if (IsReversed(direction)) t = 1 - t;
    ok = true;
    // With size 0.2 and no grab offset, 0.7 along the track gives 0.75. The result may fall
    // outside 0..1; Set clamps it.
    return (t - grabOffset_ - size_ * 0.5f) / (1 - size_);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    if (!interactable) return;
    // Cleared before ValueAt, which subtracts it; an offset from an earlier drag would shift the
    // target.
    grabOffset_ = 0;
    bool ok = false;
    const float target = ValueAt(e.position, ok);
    if (!ok) return;
    // Pressing the handle keeps it where it is under the finger; pressing the track jumps there.
    const float handleStart = value_ * (1 - size_);
    const float pressT = target * (1 - size_) + size_ * 0.5f;
    if (pressT >= handleStart && pressT <= handleStart + size_) {
        // For a handle spanning 0.4 to 0.6, a press at 0.55 stores 0.05, which later drags keep
        // between finger and handle centre.
        grabOffset_ = pressT - (handleStart + size_ * 0.5f);
        return;
    }
    SetValue(target);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (!interactable) return;
    bool ok = false;
    const float v = ValueAt(e.position, ok);
    if (ok) SetValue(v);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::Reflect(TypeInfo& t) {
    t.Property("value", &Scrollbar::value);
    VORIN_METHOD(t, Scrollbar, SetValue);
}

}  // namespace vorin
