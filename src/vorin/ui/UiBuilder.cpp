/*
 * Assembles widgets from plain objects: each builder creates an object with a RectTransform,
 * places it, adds graphics and children, and adds the behaviour component once the parts it refers
 * to exist. CreateUiObject and Placed are the base, CreateImage, CreatePanel and CreateText build
 * on them, and the larger widgets combine those. No state is kept between calls; the returned
 * pointer is the caller's handle for further setup. Children given an empty place start with
 * UiPlace's defaults and get their real rectangle right after.
 */
#include "vorin/ui/UiBuilder.h"

#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/EventSystem.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Scrollbar.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/Toggle.h"
#include "vorin/ui/UiTexture.h"
#include "vorin/ui/VirtualJoystick.h"

namespace vorin {

namespace {

// The object must already have a RectTransform, as those from CreateUiObject do; the pointer is
// used without a check.
RectTransform* Placed(GameObject* go, const UiPlace& p) {
    RectTransform* r = go->GetComponent<RectTransform>();
    r->Place(p.anchor, p.position, p.size);
    return r;
}

}  // namespace

GameObject* UiBuilder::CreateUiObject(const std::string& name, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;  // the UI layer
    go->AddComponent<RectTransform>();
    return go;
}

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = CreateUiObject(name, nullptr);
    go->AddComponent<CanvasScaler>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->ApplyScreenPlacement();
    return c;
}

EventSystem* UiBuilder::CreateEventSystem() {
    // Repeated calls are harmless: while a current event system exists, no second object is made.
    if (EventSystem* existing = EventSystem::current()) return existing;
    return GameObject::Create("EventSystem")->AddComponent<EventSystem>();
}

Image* UiBuilder::CreateImage(Transform* parent, const std::string& name, Color color, const UiPlace& place) {
    GameObject* go = CreateUiObject(name, parent);
    Placed(go, place);
    Image* img = go->AddComponent<Image>();
    img->color = color;
    return img;
}

Image* UiBuilder::CreatePanel(Transform* parent, const std::string& name, const UiPlace& place, float cornerRadius,
                              Color color) {
    Image* img = CreateImage(parent, name, color, place);
    img->SetRounded(cornerRadius);
    return img;
}

Text* UiBuilder::CreateText(Transform* parent, const std::string& name, const std::string& text, int fontSize, Color color,
                            TextAnchor alignment, const UiPlace& place) {
    GameObject* go = CreateUiObject(name, parent);
    Placed(go, place);
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* UiBuilder::CreateButton(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place,
                                Color color) {
    Image* bg = CreatePanel(parent, name, place, 14, color);
    Button* b = bg->gameObject()->AddComponent<Button>();
    // The background image is both the button's graphic and its pointer target. The label does not
    // get in the way, because Text turns raycastTarget off in its constructor.
    b->targetGraphic = bg;
    Text* t = CreateText(bg->transform(), "Label", label, 28, Color::white(), TextAnchor::MiddleCenter, {});
    t->GetComponent<RectTransform>()->Stretch(8);
    t->fontStyle = FontStyle::Bold;
    // With best fit on, LayoutText picks a size between the two limits and ignores fontSize, so a
    // larger label needs a larger resizeTextMaxSize.
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 12;
    t->resizeTextMaxSize = 28;
    return b;
}

Toggle* UiBuilder::CreateToggle(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place,
                                bool isOn) {
    GameObject* go = CreateUiObject(name, parent);
    Placed(go, place);
    // The box is a square as high as the row. Its anchor and pivot at the left middle keep it
    // inside the row's left edge.
    const float box = place.size.y;
    Image* bg = CreatePanel(go->transform(), "Background", {{0, 0.5f}, {0, 0}, {box, box}}, 8, UiColors::track);
    Image* check = CreatePanel(bg->transform(), "Checkmark", {}, 6, UiColors::accent);
    check->GetComponent<RectTransform>()->Stretch(box * 0.18f);
    Text* t = CreateText(go->transform(), "Label", label, 28, Color::white(), TextAnchor::MiddleLeft, {});
    RectTransform* tr = t->GetComponent<RectTransform>();
    // The anchors span the row, so sizeDelta is added to the row's size. In a 300 by 60 row the
    // offset is 60 + 12 = 72: the label starts at 72 and is 300 - 72 = 228 wide. The pivot at x =
    // 0 makes anchoredPosition the label's left edge.
    tr->anchorMin = {0, 0};
    tr->anchorMax = {1, 1};
    tr->pivot = {0, 0.5f};
    tr->anchoredPosition = {box + 12, 0};
    tr->sizeDelta = {-(box + 12), 0};
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 12;
    t->resizeTextMaxSize = 28;
    // The whole row takes the tap: a transparent hit area behind the parts.
    Image* hit = go->AddComponent<Image>();
    hit->color = Color::clear();
    Toggle* toggle = go->AddComponent<Toggle>();
    // The graphic has to be assigned before the state is set, because SetIsOnWithoutNotify shows
    // or hides the mark through it. No listener runs during building.
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

Slider* UiBuilder::CreateSlider(Transform* parent, const std::string& name, const UiPlace& place, float minValue,
                                float maxValue, float value, UiDirection direction) {
    GameObject* go = CreateUiObject(name, parent);
    Placed(go, place);
    const bool horizontal = AxisOf(direction) == 0;
    // cross is the slider's size across its direction and sets the other measures. A horizontal
    // 400 by 40 slider has cross 40, bars 14 thick and a handle area inset by 20 at both ends,
    // which leaves 360 of travel.
    const float cross = horizontal ? place.size.y : place.size.x;
    const float thick = cross * 0.35f;
    // A bar across the middle of the slider, as long as the slider.
    auto bar = [&](RectTransform* r, float inset) {
        r->pivot = {0.5f, 0.5f};
        r->anchoredPosition = {0, 0};
        // Anchors span the parent along the slider and meet at its middle across it, so sizeDelta
        // shortens the bar on one axis and is the plain thickness on the other.
        if (horizontal) {
            r->anchorMin = {0, 0.5f};
            r->anchorMax = {1, 0.5f};
            r->sizeDelta = {-2 * inset, thick};
        } else {
            r->anchorMin = {0.5f, 0};
            r->anchorMax = {0.5f, 1};
            r->sizeDelta = {thick, -2 * inset};
        }
    };
    // A radius of half the thickness gives the bar round ends.
    Image* bg = CreatePanel(go->transform(), "Background", {}, thick * 0.5f, UiColors::track);
    bar(bg->GetComponent<RectTransform>(), 0);
    GameObject* fillArea = CreateUiObject("Fill Area", go->transform());
    // The same rectangle as the background, so a full fill covers the track exactly.
    bar(fillArea->GetComponent<RectTransform>(), 0);
    Image* fill = CreatePanel(fillArea->transform(), "Fill", {}, thick * 0.5f, UiColors::accent);
    fill->GetComponent<RectTransform>()->Stretch();
    // The handle travels over the slider's length, inset by its radius so it never overhangs.
    GameObject* handleArea = CreateUiObject("Handle Slide Area", go->transform());
    bar(handleArea->GetComponent<RectTransform>(), cross * 0.5f);
    Image* handle = CreateImage(handleArea->transform(), "Handle", Color::white(), {{0.5f, 0.5f}, {}, {cross, cross}});
    handle->sprite = UiTexture::Circle();
    RectTransform* hr = handle->GetComponent<RectTransform>();
    // Across the slider this is the difference to the handle area's thickness. Once the handle's
    // anchors span that area, 14 + 26 = 40 equals its length and the circle stays round.
    hr->sizeDelta = horizontal ? Vector2(cross, cross - thick) : Vector2(cross - thick, cross);

    Slider* s = go->AddComponent<Slider>();
    s->direction = direction;
    s->fillRect = fill->GetComponent<RectTransform>();
    s->handleRect = hr;
    // The range is set before the value, so the value is applied against its final limits, and
    // without an event.
    s->SetMinValue(minValue);
    s->SetMaxValue(maxValue);
    s->SetValueWithoutNotify(value);
    // Taps anywhere on the slider's rectangle reach it.
    Image* hit = go->AddComponent<Image>();
    hit->color = Color::clear();
    return s;
}

Scrollbar* UiBuilder::CreateScrollbar(Transform* parent, const std::string& name, const UiPlace& place,
                                      UiDirection direction, float size) {
    Image* bg = CreatePanel(parent, name, place, 12, UiColors::panel);
    GameObject* area = CreateUiObject("Sliding Area", bg->transform());
    area->GetComponent<RectTransform>()->Stretch(6);
    Image* handle = CreatePanel(area->transform(), "Handle", {}, 10, UiColors::accent);
    RectTransform* hr = handle->GetComponent<RectTransform>();
    // The default place left a size of 160 by 60. With sizeDelta at zero the handle is exactly as
    // large as the span between its anchors, with nothing added.
    hr->pivot = {0.5f, 0.5f};
    hr->anchoredPosition = {0, 0};
    hr->sizeDelta = {0, 0};
    Scrollbar* sb = bg->gameObject()->AddComponent<Scrollbar>();
    sb->direction = direction;
    sb->handleRect = hr;
    sb->SetSize(size);
    return sb;
}

Dropdown* UiBuilder::CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                                    const UiPlace& place) {
    Image* bg = CreatePanel(parent, name, place, 12, UiColors::panel);
    Text* caption = CreateText(bg->transform(), "Label", "", 28, Color::white(), TextAnchor::MiddleLeft, {});
    RectTransform* cr = caption->GetComponent<RectTransform>();
    cr->Stretch();
    // Shifting left by a quarter of the height balances the extra half height taken off the width,
    // so the left margin stays 16 whatever the height. A 300 by 60 dropdown gets a caption 300 -
    // 62 = 238 wide, from 16 to 254.
    cr->anchoredPosition = {-place.size.y * 0.25f, 0};
    cr->sizeDelta = {-(16 + place.size.y * 0.5f) - 16, -8};
    caption->resizeTextForBestFit = true;
    caption->resizeTextMinSize = 12;
    caption->resizeTextMaxSize = 28;
    // The arrow's rectangle is a square with the dropdown's height as its side. Being a Text, it
    // leaves pointers to the panel that carries the Dropdown.
    CreateText(bg->transform(), "Arrow", "\xE2\x96\xBE", 28, UiColors::accent, TextAnchor::MiddleCenter,
                             {{1, 0.5f}, {-place.size.y * 0.5f, 0}, {place.size.y, place.size.y}});
    Dropdown* d = bg->gameObject()->AddComponent<Dropdown>();
    d->captionText = caption;
    d->AddOptions(options);
    return d;
}

VirtualJoystick* UiBuilder::CreateJoystick(Transform* parent, const std::string& name, const UiPlace& place) {
    Image* base = CreateImage(parent, name, Color(1, 1, 1, 0.25f), place);
    base->sprite = UiTexture::Circle();
    // The knob is 45 % of the base, so a 200 wide base gets a 90 wide knob, centred at rest.
    Image* knob = CreateImage(base->transform(), "Handle", Color(1, 1, 1, 0.8f),
                              {{0.5f, 0.5f}, {}, place.size * 0.45f});
    knob->sprite = UiTexture::Circle();
    // Presses that start on the knob must reach the base, since the joystick component sits there.
    knob->raycastTarget = false;
    VirtualJoystick* j = base->gameObject()->AddComponent<VirtualJoystick>();
    j->handle = knob->GetComponent<RectTransform>();
    return j;
}

}  // namespace vorin
