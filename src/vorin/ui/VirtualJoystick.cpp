/*
 * Turns pointer events on the base's rectangle into a knob position and a stored offset, which
 * goes out through Publish after each change. Press and drag share Follow; release and disabling
 * send zero, so the axes do not keep the last offset.
 */
#include "vorin/ui/VirtualJoystick.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/input/Input.h"
#include "vorin/ui/PointerEventData.h"

namespace vorin {

void VirtualJoystick::OnPointerDown(PointerEventData& e) {
    held_ = true;
    Follow(e.position);
}

void VirtualJoystick::OnDrag(PointerEventData& e) { Follow(e.position); }

void VirtualJoystick::OnPointerUp(PointerEventData&) {
    held_ = false;
    input_ = Vector2::zero();
    if (RectTransform* h = handle.get()) h->anchoredPosition = Vector2::zero();
    Publish();
}

void VirtualJoystick::OnDisable() {
    held_ = false;
    input_ = Vector2::zero();
    Publish();
}

// Works in units of the half size: with a base 200 wide, a finger 150 right of centre gives 1.5,
// cut to length 1.
void VirtualJoystick::Follow(Vector2 screen) {
    const RectTransform* base = GetComponent<RectTransform>();
    Vector2 local;
    if (!base || !base->ScreenToLocal(screen, local)) return;
    const Rect r = base->rect();
    const Vector2 radius = r.size() * 0.5f;
    if (radius.x <= 0 || radius.y <= 0) return;
    const Vector2 c = r.center();
    Vector2 v{(local.x - c.x) / radius.x, (local.y - c.y) / radius.y};
    if (v.magnitude() > 1.0f) v = v.normalized();
    if (RectTransform* h = handle.get()) h->anchoredPosition = Vector2(v.x * radius.x, v.y * radius.y) * handleRange;
    // The knob has already moved, so the dead zone affects only the published value. Nothing is
    // rescaled: with deadZone 0.1, 0.09 reads 0 and 0.2 stays 0.2.
    input_ = v.magnitude() < deadZone ? Vector2::zero() : v;
    Publish();
}

void VirtualJoystick::Publish() {
    if (!horizontalAxis.empty()) Input::SetVirtualAxis(horizontalAxis, input_.x);
    if (!verticalAxis.empty()) Input::SetVirtualAxis(verticalAxis, input_.y);
}

}  // namespace vorin
