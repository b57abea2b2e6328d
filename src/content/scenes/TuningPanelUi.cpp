/*
 * Builds the tuning card once, hidden, together with the button that shows it, and stores the
 * controls in the manager's fields. Input flows from a control's listener to a manager method;
 * only the steering listener writes its choice straight to the wheel. In the other direction,
 * opening the card asks the manager for its current data and sets two dropdowns from the car
 * without firing their listeners.
 */
#include "content/scenes/TuningPanelUi.h"

#include <string>

#include "content/sounds/GameSounds.h"
#include "content/ui/TouchButton.h"
#include "game/driving/MainManager.h"
#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/Toggle.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");
constexpr float kCardWidth = 780, kCardHeight = 960;
constexpr float kRowHeight = 74, kFirstRow = -120;
constexpr float kLabelWidth = 240, kControlWidth = 440;
// The steering dropdown's ranges, degrees (the wheel's own step goes through every 30).
constexpr float kSteeringChoices[] = {150, 180, 270, 360, 450, 540};

// The button must have a child named "Label" that carries a Text; neither lookup is checked.
Text* ButtonLabel(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// Rows count downward from 0, so y grows more negative: row 0 is at -120 and row 9, the last aid,
// at -120 - 9 * 74 = -786.
float RowY(int row) { return kFirstRow - kRowHeight * static_cast<float>(row); }

// Creates the text in English and registers both wordings in the manager's text table, so a
// caption needs no further language handling here. Best fit lets a longer wording shrink from 26
// down to 16 to stay within the width.
Text* Caption(Transform* card, const std::string& name, int row, MainManager& m, const char* english, const char* turkish,
              float x = 30, float width = kLabelWidth) {
    Text* t = UiBuilder::CreateText(card, name, english, 26, kCream, TextAnchor::MiddleLeft,
                                    {{0, 1}, {x, RowY(row) - 12}, {width, 40}});
    t->fontStyle = FontStyle::Bold;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 16;
    t->resizeTextMaxSize = 26;
    t->raycastTarget = false;
    m.texts.Add(t, english, turkish);
    return t;
}

Dropdown* Choice(Transform* card, const std::string& name, int row, const std::vector<std::string>& options) {
    Dropdown* d = UiBuilder::CreateDropdown(card, name, options, {{1, 1}, {-30, RowY(row)}, {kControlWidth, 62}});
    d->itemHeight = 56;
    if (Text* caption = d->captionText) {
        RectTransform* cr = caption->GetComponent<RectTransform>();
        // Makes the caption 16 narrower; the next line shifts it by half of that.
        cr->sizeDelta = {cr->sizeDelta->x - 16, -24};
        cr->anchoredPosition = cr->anchoredPosition - Vector2{8, 0};
    }
    return d;
}

// The name is the prefix of the row's object names, as in "ABS Toggle" and "ABS Slider"; the two
// wordings feed its caption. The row loop below has a literal count of 5, so a new entry needs
// that bound raised too.
struct Aid {
    const char* name;
    const char* english;
    const char* turkish;
};
constexpr Aid kAids[] = {
    {"ABS", "ABS", "ABS"},
    {"Stability", "STABILITY", "DENGE KONTROLÜ"},
    {"Steer Helper", "STEER HELPER", "DİREKSİYON DESTEĞİ"},
    {"Traction", "TRACTION", "ÇEKİŞ KONTROLÜ"},
    {"Drift Helper", "DRIFT HELPER", "DRIFT DESTEĞİ"},
};

}  // namespace

void BuildTuningPanel(Transform* hud, MainManager& m) {
    // The listeners outlive this call, so they capture checked handles instead of the reference m
    // and do nothing to a manager that is gone.
    Ref<MainManager> mm(&m);
    // Nearly opaque: it stands over the busy HUD corner.
    Image* card = UiBuilder::CreatePanel(hud, "Tuning Panel", {{0, 0.5f}, {40, 0}, {kCardWidth, kCardHeight}}, 28,
                                         Color(0.0627f, 0.0784f, 0.102f, 0.94f));
    GameObject* root = card->gameObject();
    // Over the steering controls it covers while open; under the pause menu.
    Canvas* layer = root->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 20;
    Transform* c = card->transform();
    Ref<GameObject> self(root);

    Text* title = UiBuilder::CreateText(c, "Title", "TUNING", 40, Color::white(), TextAnchor::MiddleCenter,
                                        {{0.5f, 1}, {0, -36}, {700, 60}});
    title->fontStyle = FontStyle::Bold;
    m.texts.Add(title, "TUNING", "ARAÇ AYARLARI");
    UiBuilder::CreateImage(c, "Accent", UiColors::accent, {{0.5f, 1}, {0, -90}, {200, 6}})->raycastTarget = false;

    GameObject* clickObject = GameObject::Create("Click", c);
    AudioSource* click = clickObject->AddComponent<AudioSource>();
    click->clip = GameSounds().uiClick;
    click->playOnAwake = false;
    click->spatialBlend = 0;
    Ref<AudioSource> clickRef = click;

    Caption(c, "Drive Caption", 0, m, "DRIVE", "ÇEKİŞ");
    m.typeDropdown = Choice(c, "Type Dropdown", 0, {"Front-Wheel Drive (FWD)", "Rear-Wheel Drive (RWD)", "Four-Wheel Drive (4WD)"});
    Caption(c, "Handling Caption", 1, m, "HANDLING", "SÜRÜŞ MODU");
    m.controllerDropdown = Choice(c, "Controller Dropdown", 1,
                                  {"Simulator", "Drift", "Drift Pro", "Arcade", "Fun", "Driver", "Classic", "Default"});
    Caption(c, "Engine Caption", 2, m, "ENGINE SOUND", "MOTOR SESİ");
    std::vector<std::string> engines;
    for (const synth::EngineClips& e : GameSounds().engines) {
        // The size is read before the push, so numbering starts at 0. Both clip lists grow in the
        // same pass, which keeps option n in step with entry n of each, provided the lists were
        // empty beforehand.
        engines.push_back("Engine Sound (" + std::to_string(engines.size()) + ")");
        m.lowEngineClips.push_back(e.low);
        m.highEngineClips.push_back(e.high);
    }
    m.engineDropdown = Choice(c, "Engine Dropdown", 2, engines);
    Caption(c, "Steering Caption", 3, m, "WHEEL RANGE", "DİREKSİYON ARALIĞI");
    // The order must match kSteeringChoices, because the listener uses the option's index to look
    // up the angle.
    m.steeringDropdown = Choice(c, "Steering Dropdown", 3,
                                {"Steering Angle (150)", "Steering Angle (180)", "Steering Angle (270)",
                                 "Steering Angle (360)", "Steering Angle (450)", "Steering Angle (540)"});
    m.steeringDropdown->SetValueWithoutNotify(2);  // the wheel's own range, 270

    // The range one 30-degree step on, and the range as it stands.
    Text* range = UiBuilder::CreateText(c, "Steering Angle", "", 26, Color::white(), TextAnchor::MiddleLeft,
                                        {{0, 1}, {30, RowY(4) - 12}, {480, 40}});
    range->resizeTextForBestFit = true;
    range->resizeTextMinSize = 16;
    range->resizeTextMaxSize = 26;
    range->raycastTarget = false;
    m.steeringAngle = range;
    Button* step = CreateTouchButton(c, "Steering Step", "+30°", {{1, 1}, {-30, RowY(4)}, {160, 62}}, Color::FromHex("#6C7A89"));
    step->onClick.AddListener([mm, clickRef] {
        if (clickRef) clickRef->Play();
        if (mm) mm->SetSteeringAngle();
    });

    // Makes a listener for a manager method that takes no arguments. The chosen index is dropped,
    // so the method has to get the selection for itself, which it can do through the dropdown
    // fields set above.
    auto changed = [mm, clickRef](void (MainManager::*op)()) {
        return [mm, clickRef, op](int) {
            if (clickRef) clickRef->Play();
            if (MainManager* manager = mm) (manager->*op)();
        };
    };
    // Drive type and handling share one handler, so a change to either runs the same update.
    m.typeDropdown->onValueChanged.AddListener(changed(&MainManager::SetTypeChange));
    m.controllerDropdown->onValueChanged.AddListener(changed(&MainManager::SetTypeChange));
    m.engineDropdown->onValueChanged.AddListener(changed(&MainManager::SetEngineChange));
    m.steeringDropdown->onValueChanged.AddListener([mm, clickRef](int v) {
        if (clickRef) clickRef->Play();
        MainManager* manager = mm;
        if (!manager) return;
        // Option 4, for example, sets 450 degrees. The bound 6 is the length of kSteeringChoices
        // and must change with it. Without a wheel the choice is skipped, but the language update
        // below still runs.
        if (SteeringWheel* wheel = manager->steeringWheel; wheel && v >= 0 && v < 6)
            wheel->steeringWheelMaximumsteerAngle = kSteeringChoices[v];
        manager->UpdateLanguage("Steering");
    });

    // The aids: switch, name, strength and its value.
    for (int i = 0; i < 5; ++i) {
        const Aid& a = kAids[i];
        // Rows 0 to 3 hold the dropdowns and row 4 the steering step, so the aids take rows 5 to
        // 9.
        const int row = 5 + i;
        Toggle* t = UiBuilder::CreateToggle(c, std::string(a.name) + " Toggle", "", {{0, 1}, {30, RowY(row) - 4}, {54, 54}});
        Caption(c, std::string(a.name) + " Caption", row, m, a.english, a.turkish, 100, 220);
        Slider* s = UiBuilder::CreateSlider(c, std::string(a.name) + " Slider", {{1, 1}, {-130, RowY(row) - 11}, {270, 40}}, 0, 1, 0);
        Text* v = UiBuilder::CreateText(c, std::string(a.name) + " Value", "0.0", 26, Color::white(), TextAnchor::MiddleRight,
                                        {{1, 1}, {-30, RowY(row) - 11}, {80, 40}});
        v->raycastTarget = false;
        t->onValueChanged.AddListener([mm, clickRef](bool) {
            if (clickRef) clickRef->Play();
            if (mm) mm->WheelSystem("transferData");
        });
        // Sends the same request as the switch but without the click, since a drag can change the
        // value many times over.
        s->onValueChanged.AddListener([mm](float) {
            if (mm) mm->WheelSystem("transferData");
        });
        // Switch, slider and value text are appended together in kAids order, so one index means
        // the same aid in all three lists.
        m.wheelSystemToggle.emplace_back(t);
        m.wheelSystemSlider.emplace_back(s);
        m.wheelSystemValue.emplace_back(v);
    }

    Button* close = CreateTouchButton(c, "Close Button", "CLOSE", {{0.5f, 0}, {0, 30}, {320, 76}});
    close->onClick.AddListener([self, clickRef] {
        if (clickRef) clickRef->Play();
        if (self) self->SetActive(false);
    });
    m.texts.Add(ButtonLabel(close), "CLOSE", "KAPAT");
    m.wheelContent = root;
    // Hidden only after the card is filled; the tuning button below brings it up.
    root->SetActive(false);

    // The button that opens it, in the top-right row; the panel shows the car as it is now.
    Button* open = CreateTouchButton(hud, "Tuning Button", "TUNE", {{1, 1}, {-415, -40}, {110, 110}}, UiColors::panel);
    ButtonLabel(open)->horizontalOverflow = HorizontalWrapMode::Overflow;
    open->onClick.AddListener([mm, self, clickRef] {
        if (clickRef) clickRef->Play();
        if (!self) return;
        // The button works both ways: a second tap closes the card, and the refresh below is then
        // skipped.
        const bool show = !self->activeSelf();
        self->SetActive(show);
        MainManager* manager = mm;
        if (!show || !manager) return;
        manager->WheelSystem("callingData");
        if (VehicleController* car = manager->vehicle) {
            // The enum's number is used as the option index, so the option lists must keep the
            // order of the enums: a drive type of 1 selects rear-wheel drive. Setting it without
            // notifying keeps SetTypeChange from running just because the card was opened.
            if (Dropdown* d = manager->typeDropdown) d->SetValueWithoutNotify(static_cast<int>(car->driveType));
            if (Dropdown* d = manager->controllerDropdown) d->SetValueWithoutNotify(static_cast<int>(car->controllerType));
        }
        // Runs even when there is no car, as it stands outside the check above.
        manager->UpdateLanguage("Steering");
    });
    m.texts.Add(ButtonLabel(open), "TUNE", "AYAR");
    m.wheelDropdown = open->gameObject();
}

}  // namespace dravenna
