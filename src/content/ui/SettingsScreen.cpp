/*
 * Builds the settings card in code and wires it up. Small helpers turn a column and row index into
 * positions and create one caption or control each; BuildSettingsScreen calls them row by row and
 * stores every control in the GameSettings component it adds to `owner`. A change travels from the
 * widget through a listener to `hooks.apply` with the setting's type name, while language and
 * closing have hooks of their own. The tree is built active and hidden at the very end.
 */
#include "content/ui/SettingsScreen.h"

#include <cmath>
#include <memory>

#include "content/sounds/GameSounds.h"
#include "content/ui/SliderValueLabel.h"
#include "content/ui/TouchButton.h"
#include "game/core/GameSettings.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/NumberFormat.h"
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
const Color kDim{0.0f, 0.0f, 0.0f, 0.7f};  // darker than the pause menu's: the card holds many rows
constexpr int kSettingsLayer = 40;  // under the scenes' cover pages (50) and the dropdown lists

// Card and rows, in the 1920 x 1080 canvas.
constexpr float kCardWidth = 1640, kCardHeight = 900;
constexpr float kRowHeight = 100, kRowTop = -150;
// Caption and control take 290 + 450 of the column's 760, which leaves 20 between them.
constexpr float kColumnWidth = 760, kLabelWidth = 290, kControlWidth = 450, kControlHeight = 72;

// Cell address passed to every helper, so a row's caption and control line up only if both get the
// same column and index.
struct Row {
    Transform* card;
    int column, index;  // column 0 left, 1 right; row from the top
};

// Gives the column's centre in x and the row's top in y, measured from the middle of the card's
// top edge. The centres lie at -400 and 400, so the columns span -780 to -20 and 20 to 780; row 3
// starts at -150 - 300 = -450.
Vector2 RowOrigin(const Row& r) {
    const float x = r.column == 0 ? -kColumnWidth * 0.5f - 20 : kColumnWidth * 0.5f + 20;
    return {x, kRowTop - kRowHeight * static_cast<float>(r.index)};
}

// The row's caption on the left of the column.
Text* Caption(const Row& r, const std::string& name, TextTable& texts, const char* english, const char* turkish) {
    const Vector2 o = RowOrigin(r);
    Text* t = UiBuilder::CreateText(r.card, name + " Caption", english, 28, kCream, TextAnchor::MiddleLeft,
                                    {{0.5f, 1}, {o.x - kColumnWidth * 0.5f + kLabelWidth * 0.5f, o.y - 16}, {kLabelWidth, 40}});
    // One line: a long caption shrinks rather than wrapping.
    t->fontStyle = FontStyle::Bold;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 18;
    t->resizeTextMaxSize = 28;
    t->raycastTarget = false;
    texts.Add(t, english, turkish);
    return t;
}

// Right-aligns a control in its column: at the default width the left column's control is centred
// on -400 + 380 - 225 = -245 and ends at -20. Its middle lies 36 below the row's top, and the
// other helpers choose their y offsets to match that line.
UiPlace ControlPlace(const Row& r, float width = kControlWidth) {
    const Vector2 o = RowOrigin(r);
    return {{0.5f, 1}, {o.x + kColumnWidth * 0.5f - width * 0.5f, o.y}, {width, kControlHeight}};
}

Dropdown* Choice(const Row& r, const std::string& name, const std::vector<std::string>& options,
                 const std::function<void(int)>& changed) {
    Dropdown* d = UiBuilder::CreateDropdown(r.card, name, options, ControlPlace(r));
    d->itemHeight = 64;
    // The caption keeps to one line: a long option shrinks rather than wrapping.
    if (Text* caption = d->captionText) {
        RectTransform* cr = caption->GetComponent<RectTransform>();
        // The negative height is relative to the dropdown's own: 72 - 32 leaves a 40-unit line.
        // Narrowing by 32 while moving 16 left takes the space from the right-hand side.
        cr->sizeDelta = {cr->sizeDelta->x - 32, -(kControlHeight - 40)};
        cr->anchoredPosition = cr->anchoredPosition - Vector2{16, 0};
    }
    d->onValueChanged.AddListener(changed);
    return d;
}

// A slider with its value shown at its right end.
Slider* Level(const Row& r, const std::string& name, float lo, float hi, std::function<std::string(float)> format,
              const std::function<void()>& changed) {
    constexpr float kValueWidth = 110, kGap = 44;
    UiPlace place = ControlPlace(r, kControlWidth - kValueWidth - kGap);
    place.position.x -= (kValueWidth + kGap) * 0.5f;
    // The slider is 40 high instead of 72, so it drops by 16 to stay centred on the row: 16 + 20 =
    // 36.
    place.position.y -= (kControlHeight - 40) * 0.5f;
    place.size.y = 40;
    Slider* s = UiBuilder::CreateSlider(r.card, name, place, lo, hi, lo);
    const Vector2 o = RowOrigin(r);
    Text* value = UiBuilder::CreateText(r.card, name + " Value", "", 26, Color::white(), TextAnchor::MiddleRight,
                                        {{0.5f, 1}, {o.x + kColumnWidth * 0.5f - kValueWidth * 0.5f, o.y - 6}, {kValueWidth, 60}});
    value->raycastTarget = false;
    // The label follows every change, also the silent one the settings make when they load.
    auto* shown = s->gameObject()->AddComponent<SliderValueLabel>();
    // The text starts empty. The label's last shown value begins as NAN, which equals nothing, so
    // its first Update writes the text even if the slider never leaves `lo`.
    shown->slider = s;
    shown->label = value;
    shown->format = std::move(format);
    // The new value is dropped here; `changed` learns only that something moved.
    s->onValueChanged.AddListener([changed](float) { changed(); });
    return s;
}
// The toggle's own label is empty because Caption names the row. The 64-unit box ends 4 units
// inside the column's right edge, and its middle is at 4 + 32 = 36 like the other controls.
Toggle* Switch(const Row& r, const std::string& name, const std::function<void()>& changed) {
    const Vector2 o = RowOrigin(r);
    Toggle* t = UiBuilder::CreateToggle(r.card, name, "", {{0.5f, 1}, {o.x + kColumnWidth * 0.5f - 36, o.y - 4}, {64, 64}});
    t->onValueChanged.AddListener([changed](bool) { changed(); });
    return t;
}

}  // namespace

SettingsScreen BuildSettingsScreen(Transform* parent, GameObject& owner, TextTable& texts, SettingsScreenHooks hooks) {
    auto* settings = owner.AddComponent<GameSettings>();
    Image* dim = UiBuilder::CreateImage(parent, "Settings Panel", kDim, {});
    dim->GetComponent<RectTransform>()->Stretch();
    GameObject* root = dim->gameObject();
    // Its own draw layer: over every control of the scene, whatever is built after it.
    Canvas* layer = root->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = kSettingsLayer;
    Image* cardImage = UiBuilder::CreatePanel(dim->transform(), "Card", {{0.5f, 0.5f}, {}, {kCardWidth, kCardHeight}}, 28);
    Transform* card = cardImage->transform();

    Text* title = UiBuilder::CreateText(card, "Title", "SETTINGS", 40, Color::white(), TextAnchor::MiddleCenter,
                                        {{0.5f, 1}, {0, -40}, {900, 64}});
    title->fontStyle = FontStyle::Bold;
    texts.Add(title, "SETTINGS", "AYARLAR");
    UiBuilder::CreateImage(card, "Accent", UiColors::accent, {{0.5f, 1}, {0, -100}, {220, 6}})->raycastTarget = false;

    GameObject* clickObject = GameObject::Create("Click", card);
    AudioSource* click = clickObject->AddComponent<AudioSource>();
    click->clip = GameSounds().uiClick;
    click->playOnAwake = false;
    // Plain 2D sound: the click is equally loud wherever the camera is.
    click->spatialBlend = 0;
    Ref<AudioSource> clickRef = click;

    // Makes a listener for one setting: it plays the click, then calls the hook if there is one.
    // The hooks are captured by copy because the listeners outlive this call. `type` is kept as a
    // bare pointer, so pass string literals.
    auto apply = [hooks, clickRef](const char* type) {
        return [hooks, clickRef, type] {
            if (clickRef) clickRef->Play();
            if (hooks.apply) hooks.apply(type);
        };
    };
    // Same listener for dropdowns, whose event carries the chosen index; the index is not passed
    // on.
    auto applyInt = [apply](const char* type) {
        auto f = apply(type);
        return [f](int) { f(); };
    };
    auto percent = [](float v) { return FormatNumber(v * 100.0f, "0") + " %"; };

    // Left: sound and picture; right: play.
    settings->gameMusic = Level({card, 0, 0}, "Music Slider", 0, 1, percent, [hooks] { if (hooks.apply) hooks.apply("Music"); });
    Caption({card, 0, 0}, "Music", texts, "MUSIC", "MÜZİK");
    settings->gameSound = Level({card, 0, 1}, "Sound Slider", 0, 1, percent, [hooks] { if (hooks.apply) hooks.apply("Sounds"); });
    Caption({card, 0, 1}, "Sound", texts, "SOUND", "SES");
    // The label cuts the fraction instead of rounding: 749.9 reads "749 m".
    settings->drawDistance = Level({card, 0, 2}, "Draw Distance Slider", GameSettings::kMinDrawDistance,
                                   GameSettings::kMaxDrawDistance, [](float v) { return FormatNumber(std::trunc(v), "0") + " m"; },
                                   [hooks] { if (hooks.apply) hooks.apply("DrawDistance"); });
    Caption({card, 0, 2}, "Draw Distance", texts, "DRAW DISTANCE", "ÇİZİM MESAFESİ");
    // A dropdown reports the position of the chosen option, so reordering a list changes what each
    // index means.
    settings->graphics = Choice({card, 0, 3}, "Graphics Dropdown", {"LOW (60 FPS)", "MEDIUM (60 FPS)", "HIGH (50 - 60 FPS)"},
                                applyInt("Graphics"));
    Caption({card, 0, 3}, "Graphics", texts, "QUALITY", "KALİTE");
    settings->antiAliasing = Choice({card, 0, 4}, "Antialiasing Dropdown",
                                    {"0x MULTISAMPLING (60 FPS)", "2x MULTISAMPLING (60 FPS)", "4x MULTISAMPLING (40 FPS)",
                                     "8x MULTISAMPLING (30 FPS)"},
                                    applyInt("Antialiasing"));
    Caption({card, 0, 4}, "Antialiasing", texts, "MULTISAMPLING", "ÇOKLU ÖRNEKLEME");
    settings->resolutions = Choice({card, 0, 5}, "Resolutions Dropdown",
                                   {"640 x 360", "854 x 480", "1280 x 720", "1920 x 1080", "2560 x 1440"},
                                   applyInt("Resolutions"));
    Caption({card, 0, 5}, "Resolutions", texts, "RESOLUTION", "ÇÖZÜNÜRLÜK");

    settings->controls = Choice({card, 1, 0}, "Controls Dropdown",
                                {"ARROWS (LEFT-RIGHT)", "STEERING WHEEL", "AUTO THROTTLE", "TILT SENSOR"}, applyInt("Controls"));
    Caption({card, 1, 0}, "Controls", texts, "CONTROLS", "KONTROLLER");
    settings->colorCorrection = Choice({card, 1, 1}, "Color Correction Dropdown", {"NO (60 FPS)", "YES (40 FPS)"},
                                       applyInt("ColorCorrection"));
    Caption({card, 1, 1}, "Color Correction", texts, "COLOUR CORRECTION", "RENK DÜZELTME");
    settings->frameRate = Switch({card, 1, 2}, "Frame Rate Toggle", apply("FrameRate"));
    Caption({card, 1, 2}, "Frame Rate", texts, "30 FPS LIMIT", "30 FPS SINIRI");
    settings->shadows = Switch({card, 1, 3}, "Shadows Toggle", apply("Shadows"));
    Caption({card, 1, 3}, "Shadows", texts, "SHADOWS", "GÖLGELER");
    settings->interactions = Switch({card, 1, 4}, "Interactions Toggle", apply("Interactions"));
    Caption({card, 1, 4}, "Interactions", texts, "DRIVER IN CAR", "ARAÇTA SÜRÜCÜ");
    settings->manuelBoost = Switch({card, 1, 5}, "Manuel Boost Toggle", apply("ManuelBoost"));
    Caption({card, 1, 5}, "Manuel Boost", texts, "MANUAL BOOST", "MANUEL NİTRO");
    auto language = hooks.language;
    // Index 1 is Turkish and anything else English, so the option order and this test must change
    // together.
    settings->languageChoice = Choice({card, 1, 6}, "Language Dropdown", {"ENGLISH", "TÜRKÇE"}, [language, clickRef](int v) {
        if (clickRef) clickRef->Play();
        if (language) language(v == 1 ? "Turkish" : "English");
    });
    Caption({card, 1, 6}, "Language", texts, "LANGUAGE", "DİL");

    Ref<GameObject> self = root;
    auto closed = hooks.closed;
    // Sits under the left column, which has one row fewer: its last control ends 722 below the
    // card's top and the button starts at 900 - 40 - 84 = 776. The Language row on the right
    // reaches down to 822.
    Button* close = CreateTouchButton(card, "Close Button", "CLOSE", {{0.5f, 0}, {-kColumnWidth * 0.5f - 20, 40}, {360, 84}});
    // The screen is hidden before `closed` runs, so that hook may already treat the settings as
    // gone from view.
    close->onClick.AddListener([self, closed, clickRef] {
        if (clickRef) clickRef->Play();
        if (self) self->SetActive(false);
        if (closed) closed();
    });
    // The lookup depends on CreateTouchButton naming its caption object "Label".
    texts.Add(close->transform()->Find("Label")->gameObject()->GetComponent<Text>(), "CLOSE", "KAPAT");
    root->SetActive(false);
    return {root, settings};
}

}  // namespace dravenna
