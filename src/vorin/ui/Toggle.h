#pragma once
// An on/off switch: a tap flips isOn and shows or hides its check graphic.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/Graphic.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

class TypeInfo;

class Toggle final : public Component, public IPointerClickHandler {
    VORIN_COMPONENT(Toggle)

    UiEvent<bool> onValueChanged;
    bool interactable = true;
    Ref<Graphic> graphic;  // the check mark, enabled while on

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnPointerClick(PointerEventData& e) override;
    static void Reflect(TypeInfo& t);

private:
    void Refresh();
    bool isOn_ = true;
};

}  // namespace vorin
