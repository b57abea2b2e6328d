#pragma once
// A value between minValue and maxValue set by dragging along the slider: the fill rectangle grows
// to the value and the handle sits at it. Pressing anywhere on the track jumps there.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiDirection.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

class TypeInfo;

class Slider final : public Component,
                     public IPointerDownHandler,
                     public IDragHandler,
                     public IInitializePotentialDragHandler {
    VORIN_COMPONENT(Slider)

    UiEvent<float> onValueChanged;
    bool interactable = true;
    UiDirection direction = UiDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return whole_; }
    // Changing the range or rounding re-clamps the value (and notifies when it moves).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    static void Reflect(TypeInfo& t);

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vector2 screen);
    RectTransform* Track() const;
    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
};

}  // namespace vorin
