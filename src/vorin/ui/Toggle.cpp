/*
 * Keeps the check graphic's enabled state equal to isOn_, from Awake onwards.
 */
#include "vorin/ui/Toggle.h"

#include "vorin/core/TypeRegistry.h"

namespace vorin {

void Toggle::Awake() { Refresh(); }

void Toggle::Refresh() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Refresh();
}

void Toggle::SetIsOn(bool on) {
    // An unchanged value ends here, so a listener that sets the same value again does not cause
    // another event.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (interactable) SetIsOn(!isOn_);
}

void Toggle::Reflect(TypeInfo& t) {
    t.Property("isOn", &Toggle::isOn);
    VORIN_METHOD(t, Toggle, SetIsOn);
}

}  // namespace vorin
