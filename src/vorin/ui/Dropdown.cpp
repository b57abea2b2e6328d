/*
 * Keeps a chosen index into the option list, mirrors its text in a caption, and builds a temporary
 * popup of UI objects while open. A click on the dropdown toggles Show and Hide; an item's button
 * goes through Pick, which closes the popup and then sets the value. Set is the one path that
 * clamps and notifies. The popup is tracked by list_ and blocker_, and Hide removes both. It also
 * runs on disable and destroy, because the blocker hangs under the root canvas and would otherwise
 * outlive the dropdown that its button calls.
 */
#include "vorin/ui/Dropdown.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace vorin {

namespace {
// The open list and its click-catcher draw above every ordinary canvas.
constexpr int kBlockerOrder = 29999;
// One above the catcher, so a tap on an item reaches the item first.
constexpr int kListOrder = 30000;
}  // namespace

void Dropdown::Awake() { RefreshShownValue(); }

void Dropdown::OnDisable() { Hide(); }
void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Set(int v, bool notify) {
    const int count = static_cast<int>(options.size());
    // With three options, 7 becomes 2 and -1 becomes 0. The empty case is split off because
    // std::clamp needs its upper bound to be no lower than 0.
    v = count == 0 ? 0 : std::clamp(v, 0, count - 1);
    const bool changed = v != value_;
    value_ = v;
    RefreshShownValue();
    // Runs last, so a listener that reads value() or the caption sees the new choice.
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int v) { Set(v, true); }
void Dropdown::SetValueWithoutNotify(int v) { Set(v, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t});
    // Needed even though the index stays put: if the list was empty, index 0 has a text only now.
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (!caption) return;
    // The range is checked again because options is public and can shrink without passing through
    // Set.
    caption->text = value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[static_cast<size_t>(value_)].text : "";
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!interactable) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Pick(int index) {
    // Closes first, so value listeners run with the list already gone.
    Hide();
    SetValue(index);
}

void Dropdown::Show() {
    if (IsExpanded() || !isActiveAndEnabled() || options.empty()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!own || !canvas) return;
    Canvas* root = canvas->rootCanvas();
    const float h = itemHeight > 0 ? itemHeight : own->size().y;
    const int count = static_cast<int>(options.size());

    // Full-screen catcher: a tap anywhere else closes the list.
    GameObject* blocker = UiBuilder::CreateUiObject("Blocker", root->transform());
    blocker->GetComponent<RectTransform>()->Stretch();
    Canvas* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = kBlockerOrder;
    blocker->AddComponent<Image>()->color = Color::clear();
    blocker->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    blocker_ = blocker;

    GameObject* list = UiBuilder::CreateUiObject("Dropdown List", transform());
    RectTransform* lr = list->GetComponent<RectTransform>();
    lr->anchorMin = {0, 0};
    lr->anchorMax = {1, 0};
    // Anchored to the dropdown's bottom edge with its pivot on top, the list hangs downwards at
    // the dropdown's own width.
    lr->pivot = {0.5f, 1.0f};
    lr->anchoredPosition = {0, 0};
    lr->sizeDelta = {0, h * static_cast<float>(count)};
    Canvas* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = kListOrder;
    Image* bg = list->AddComponent<Image>();
    bg->color = listColor;
    bg->SetRounded(12);
    // Open upwards when the list would leave the bottom of the screen.
    if (lr->ScreenRect().yMin() < 0) {
        // Anchors and pivot swap edges together; with the anchored position still zero, the list's
        // bottom then sits on the dropdown's top.
        lr->anchorMin = {0, 1};
        lr->anchorMax = {1, 1};
        lr->pivot = {0.5f, 0.0f};
    }
    const int fontSize = captionText ? captionText->fontSize : 28;
    for (int i = 0; i < count; ++i) {
        GameObject* item = UiBuilder::CreateUiObject("Item " + std::to_string(i), list->transform());
        RectTransform* ir = item->GetComponent<RectTransform>();
        ir->anchorMin = {0, 1};
        ir->anchorMax = {1, 1};
        ir->pivot = {0.5f, 1.0f};
        // Items stack down from the list's top: at a height of 40, item 2 starts at -80.
        ir->anchoredPosition = {0, -h * static_cast<float>(i)};
        ir->sizeDelta = {0, h};
        Image* hl = item->AddComponent<Image>();
        hl->color = i == value_ ? selectedItemColor : Color::clear();
        hl->SetRounded(10);
        item->AddComponent<Button>()->onClick.AddListener([this, i] { Pick(i); });
        Text* label = UiBuilder::CreateText(item->transform(), "Item Label", options[static_cast<size_t>(i)].text,
                                            fontSize, itemTextColor, TextAnchor::MiddleLeft, {});
        label->GetComponent<RectTransform>()->Stretch(12);
        label->resizeTextForBestFit = true;
        // Size 28 may shrink to 14, while size 12 stops at 8 and not 6.
        label->resizeTextMinSize = std::max(8, fontSize / 2);
        label->resizeTextMaxSize = fontSize;
    }
    list_ = list;
}

void Dropdown::Hide() {
    for (Ref<GameObject>* r : {&list_, &blocker_}) {
        // Either reference may already be empty, so a second call, such as destroy after disable,
        // does nothing.
        if (GameObject* go = r->get()) {
            go->SetActive(false);  // gone from raycasts and drawing at once
            Destroy(go);
        }
        *r = nullptr;
    }
}

void Dropdown::Reflect(TypeInfo& t) {
    t.Property("value", &Dropdown::value);
    VORIN_METHODS(t, Dropdown, SetValue, Show, Hide);
}

}  // namespace vorin
