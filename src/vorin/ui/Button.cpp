/*
 * Turns pointer events into a held state, a tint and listener calls. Pointer down and up switch
 * pressed_, and the click event goes through Click. Update reapplies the tint each time it runs,
 * so a change to interactable shows without a further call.
 */
#include "vorin/ui/Button.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"

namespace vorin {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

void Button::Update() { ApplyTint(); }

void Button::OnDisable() {
    // Update no longer keeps the tint current once disabled, so the press and the tint are both
    // undone here.
    Unpress();
    if (Graphic* g = targetGraphic.get()) g->tint = Color::white();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !interactable ? disabledTint : (pressed_ ? pressedTint : Color::white());
}

void Button::Unpress() {
    if (!pressed_) return;
    pressed_ = false;
    if (scaleOnPress) transform()->SetLocalScale(scaleBeforePress_);
}

void Button::Click() {
    if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnPointerDown(PointerEventData&) {
    if (!interactable) return;
    // A second pointer down while held must not save the already shrunk scale as the one to
    // restore.
    if (!pressed_) {
        pressed_ = true;
        if (scaleOnPress) {
            scaleBeforePress_ = transform()->localScale();
            transform()->SetLocalScale(scaleBeforePress_ * pressedScale);
        }
    }
    ApplyTint();
    onPointerDown.Invoke();
}

void Button::OnPointerUp(PointerEventData&) {
    // Unpress clears pressed_, so it is read first.
    const bool was = pressed_;
    Unpress();
    ApplyTint();
    if (was) onPointerUp.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Click(); }

void Button::Reflect(TypeInfo& t) {
    VORIN_FIELD(t, Button, interactable);
    VORIN_METHOD(t, Button, Click);
}

}  // namespace vorin
