#pragma once
// A bar with a handle of `size` (share of the track) at `value` 0..1 along it; dragging the handle
// or pressing the track moves it. The gear levers of the driving scene are vertical scroll bars.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiDirection.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

class TypeInfo;

class Scrollbar final : public Component,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IInitializePotentialDragHandler {
    VORIN_COMPONENT(Scrollbar)

    UiEvent<float> onValueChanged;
    bool interactable = true;
    UiDirection direction = UiDirection::LeftToRight;
    Ref<RectTransform> handleRect;
    int numberOfSteps = 0;  // 0 or 1: continuous

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    static void Reflect(TypeInfo& t);

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    float ValueAt(Vector2 screen, bool& ok) const;
    RectTransform* Track() const;
    float value_ = 0, size_ = 0.2f;
    float grabOffset_ = 0;  // where on the handle the finger holds it, track fraction
};

}  // namespace vorin
