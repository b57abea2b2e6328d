#pragma once
// A choice among option texts: the caption shows the chosen one; a tap opens a list of every
// option ("Dropdown List", items "Item 0", "Item 1", ...) over everything else, and picking an item
// sets the value and closes it. A tap outside the list closes it unchanged.
#include <string>
#include <vector>

#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/EventHandlers.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiEvent.h"

namespace vorin {

class TypeInfo;

struct DropdownOption {
    std::string text;
};

class Dropdown final : public Component, public IPointerClickHandler {
    VORIN_COMPONENT(Dropdown)

    std::vector<DropdownOption> options;
    Ref<Text> captionText;
    UiEvent<int> onValueChanged;
    bool interactable = true;
    float itemHeight = 0;  // canvas units; 0: the dropdown's own height
    Color listColor{0.0627f, 0.0784f, 0.102f, 0.95f};
    Color selectedItemColor{1.0f, 0.541f, 0.122f, 1.0f};
    Color itemTextColor = Color::white();

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Writes the chosen option's text into the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.get() != nullptr; }
    GameObject* list() const { return list_.get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& e) override;
    static void Reflect(TypeInfo& t);

private:
    void Set(int v, bool notify);
    void Pick(int index);
    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace vorin
