/*
 * Gives UI buttons their pressed look by routing a button's pointer events to a TouchScale
 * component on the same object, both for new buttons and for existing ones.
 */
#include "content/ui/TouchButton.h"

#include "game/touch/TouchScale.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"

namespace dravenna {

using namespace vorin;

TouchScale* AddTouchScale(Button* button) {
    if (!button) return nullptr;
    // A TouchScale already on the object is reused, so two of them don't scale one button.
    TouchScale* scale = button->GetComponent<TouchScale>();
    if (!scale) scale = button->gameObject()->AddComponent<TouchScale>();
    // The button's own shrink would fight this one.
    button->scaleOnPress = false;
    // The listeners look the component up at each event and do nothing when the lookup gives null.
    Ref<TouchScale> target(scale);
    button->onPointerDown.AddListener([target] {
        if (TouchScale* s = target.get()) s->ButtonDown();
    });
    button->onPointerUp.AddListener([target] {
        if (TouchScale* s = target.get()) s->ButtonUp();
    });
    return scale;
}

Button* CreateTouchButton(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place,
                          Color color) {
    Button* button = UiBuilder::CreateButton(parent, name, label, place, color);
    AddTouchScale(button);
    return button;
}

}  // namespace dravenna
