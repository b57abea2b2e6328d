#pragma once
// A pressable control: onClick when a pointer that went down on it comes up on it, and
// onPointerDown / onPointerUp for hold-style controls (pedals). While pressed or not interactable
// it tints its target graphic; with scaleOnPress it also shrinks a little while held.
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/Graphic.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

class TypeInfo;

class Button final : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
    VORIN_COMPONENT(Button)

    UiEvent<> onClick;
    UiEvent<> onPointerDown;
    UiEvent<> onPointerUp;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // found on the object at Awake when unset
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
    bool scaleOnPress = false;
    float pressedScale = 0.95f;

    bool isPressed() const { return pressed_; }
    // Runs the click listeners as if tapped (automation, keyboard shortcuts); ignored when not interactable.
    void Click();

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerClick(PointerEventData& e) override;
    static void Reflect(TypeInfo& t);

private:
    void ApplyTint();
    void Unpress();
    bool pressed_ = false;
    Vector3 scaleBeforePress_;
};

}  // namespace vorin
