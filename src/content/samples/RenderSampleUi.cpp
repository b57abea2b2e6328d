/*
 * Builds a panel of widgets over the sample scene and wires them to live effects: pitch of an
 * engine tone, shadow options, a click counter and the language of the labels. Labels are entered
 * in a text table as they are created, and the table is applied once at the end. The listeners
 * outlive the function, so what they share, the table, the click count and the current language,
 * sits behind shared pointers they capture.
 */
#include "content/samples/RenderSampleUi.h"

#include <memory>
#include <string>

#include "content/sounds/GameSounds.h"
#include "game/core/TextTable.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/Ref.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Scrollbar.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/Toggle.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// Finds the text in a widget's child named "Label". Gives null when there is no such child or it
// has no Text.
Text* LabelOf(Component* widget) {
    Transform* t = widget->transform()->Find("Label");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// Holds the panel's text table so the language toggle can switch it.
struct Panel {
    TextTable texts;
    int clicks = 0;
};

}  // namespace

void BuildRenderSampleUi() {
    // The listeners below copy this pointer, which keeps the table and the counter alive after the
    // function returns. The reference t is only for use while building.
    auto panelState = std::make_shared<Panel>();
    TextTable& t = panelState->texts;

    // The engine tone: a looping low-load engine sound whose pitch the slider sets.
    GameObject* engine = GameObject::Create("Engine Tone");
    AudioSource* tone = engine->AddComponent<AudioSource>();
    const auto* v8 = GameSounds().Engine("V8");
    // Falls back to the first engine when there is no "V8", so the list of engines must not be
    // empty.
    tone->clip = v8 ? v8->low : GameSounds().engines.front().low;
    tone->loop = true;
    tone->volume = 0.7f;
    // Fully two-dimensional, so the orbiting camera does not alter how loud the tone is.
    tone->spatialBlend = 0;
    // The listeners hold widgets and the source through Ref and test each before use, as the
    // objects may be gone by the time an event arrives.
    Ref<AudioSource> toneRef = tone;

    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    UiBuilder::CreateEventSystem();
    // The rectangle reads as anchor, offset, size: here 40 units in from the canvas's top left
    // corner. The widgets inside anchor to the panel's top centre, hence their negative y values.
    Image* panel = UiBuilder::CreatePanel(canvas->transform(), "Panel", {{0, 1}, {40, -40}, {600, 780}}, 24);
    Transform* p = panel->transform();

    Text* title = UiBuilder::CreateText(p, "Title", "Widgets", 40, Color::white(), TextAnchor::MiddleLeft,
                                        {{0.5f, 1}, {0, -50}, {540, 60}});
    title->fontStyle = FontStyle::Bold;
    t.Add(title, "Widgets", "Arayüz öğeleri");

    Toggle* turkish = UiBuilder::CreateToggle(p, "Turkish", "Türkçe", {{0.5f, 1}, {0, -120}, {540, 56}}, false);
    // The same word in both languages, so the switch stays recognisable whichever one is on.
    t.Add(LabelOf(turkish), "Türkçe", "Türkçe");

    Button* horn = UiBuilder::CreateButton(p, "Horn", "Click me", {{0.5f, 1}, {-130, -205}, {280, 80}});
    Text* clicks = UiBuilder::CreateText(p, "Clicks", "Clicks: 0", 28, Color::white(), TextAnchor::MiddleLeft,
                                         {{0.5f, 1}, {160, -205}, {240, 60}});
    t.Add(LabelOf(horn), "Click me", "Tıkla");

    Text* pitchCaption = UiBuilder::CreateText(p, "Pitch Caption", "Engine pitch", 28, Color::white(),
                                               TextAnchor::MiddleLeft, {{0.5f, 1}, {0, -285}, {540, 44}});
    t.Add(pitchCaption, "Engine pitch", "Motor devri");
    Slider* pitch = UiBuilder::CreateSlider(p, "Pitch", {{0.5f, 1}, {-60, -335}, {420, 40}}, 0.5f, 2.0f, 1.0f);
    Text* pitchValue = UiBuilder::CreateText(p, "Pitch Value", "1.00", 28, Color::white(), TextAnchor::MiddleRight,
                                             {{0.5f, 1}, {215, -335}, {100, 44}});

    Text* qualityCaption = UiBuilder::CreateText(p, "Quality Caption", "Shadow quality", 28, Color::white(),
                                                 TextAnchor::MiddleLeft, {{0.5f, 1}, {0, -410}, {540, 44}});
    t.Add(qualityCaption, "Shadow quality", "Gölge kalitesi");
    Dropdown* quality = UiBuilder::CreateDropdown(p, "Quality", {"Off", "Low", "High"}, {{0.5f, 1}, {-60, -465}, {420, 64}});
    // Selects "High" without raising the change event. The text beside it is therefore created
    // with the matching word by hand, and the render options stay untouched until the user picks
    // something.
    quality->SetValueWithoutNotify(2);
    Text* qualityValue = UiBuilder::CreateText(p, "Quality Value", "High", 28, Color::white(), TextAnchor::MiddleRight,
                                               {{0.5f, 1}, {215, -465}, {100, 44}});

    Text* scrollCaption = UiBuilder::CreateText(p, "Scroll Caption", "Scrollbar", 28, Color::white(),
                                                TextAnchor::MiddleLeft, {{0.5f, 1}, {0, -540}, {540, 44}});
    t.Add(scrollCaption, "Scrollbar", "Kaydırma çubuğu");
    Scrollbar* scroll = UiBuilder::CreateScrollbar(p, "Scroll", {{0.5f, 1}, {0, -590}, {540, 36}}, UiDirection::LeftToRight, 0.25f);

    Text* note = UiBuilder::CreateText(p, "Note", "İ ı Ş ş Ğ ğ Ç ç Ö ö Ü ü", 30, Color::FromHex("#F6E3C2"),
                                       TextAnchor::MiddleCenter, {{0.5f, 0}, {0, 70}, {540, 60}});
    t.Add(note, "Turkish letters: İ ı Ş ş Ğ ğ Ç ç Ö ö Ü ü", "Türkçe harfler: İ ı Ş ş Ğ ğ Ç ç Ö ö Ü ü");
    // The table's sentence is longer than the text the note is created with, so the size is
    // allowed to shrink to fit the box.
    note->resizeTextForBestFit = true;

    // Dropdown options in both languages, swapped with the rest of the table.
    std::vector<std::string> optionsEn{"Off", "Low", "High"}, optionsTr{"Kapalı", "Düşük", "Yüksek"};
    Ref<Dropdown> qualityRef = quality;
    Ref<Text> qualityValueRef = qualityValue;
    // Shared rather than copied: each lambda captures by value, and all of them must see the
    // language the toggle sets.
    auto language = std::make_shared<std::string>("English");
    auto showQuality = [qualityRef, qualityValueRef, language, optionsEn, optionsTr](int v) {
        const auto& names = *language == "English" ? optionsEn : optionsTr;
        // An index outside the three names leaves the old text standing.
        if (qualityValueRef && v >= 0 && v < 3) qualityValueRef->text = names[static_cast<size_t>(v)];
    };
    turkish->onValueChanged.AddListener([panelState, qualityRef, language, optionsEn, optionsTr, showQuality](bool on) {
        *language = on ? "Turkish" : "English";
        // The language is stored before this point because showQuality reads it further down. The
        // dropdown's options are not in the table, so they are rewritten one by one, and the
        // refresh then brings the closed dropdown's caption up to date.
        panelState->texts.Apply(*language);
        if (qualityRef) {
            const auto& names = on ? optionsTr : optionsEn;
            for (size_t i = 0; i < qualityRef->options.size() && i < names.size(); ++i) qualityRef->options[i].text = names[i];
            qualityRef->RefreshShownValue();
            showQuality(qualityRef->value());
        }
    });
    Ref<Text> clicksRef = clicks;
    horn->onClick.AddListener([panelState, clicksRef, language] {
        ++panelState->clicks;
        if (clicksRef)
            clicksRef->text = std::string(*language == "English" ? "Clicks: " : "Tıklama: ") +
                              std::to_string(panelState->clicks);
    });
    Ref<Text> pitchValueRef = pitchValue;
    pitch->onValueChanged.AddListener([toneRef, pitchValueRef](float v) {
        if (toneRef) toneRef->pitch = v;
        // Two decimals, matching the "1.00" the text starts with; 1.5 shows as "1.50".
        if (pitchValueRef) pitchValueRef->text = FormatString("{0:F2}", v);
    });
    quality->onValueChanged.AddListener([showQuality](int v) {
        // 0 turns shadows off, 1 gives a 1024 map and 2 a 2048 one. At 0 the resolution is still
        // set to 2048, but shadows are off.
        RenderOptions::Get().shadows = v > 0;
        RenderOptions::Get().shadowResolution = v == 1 ? 1024 : 2048;
        showQuality(v);
    });
    (void)scroll;
    // Has to follow every Add above, so that all labels start out in the same language as the
    // shared string.
    t.Apply("English");
}

}  // namespace dravenna
