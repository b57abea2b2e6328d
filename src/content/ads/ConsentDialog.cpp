/*
 * Builds a hidden two-page privacy form on a canvas that outlives scene changes, then on each
 * LateUpdate copies the state of HouseConsent's form onto it: whether it is open, which page, the
 * title and the switch. The buttons send an answer to HouseConsent and change nothing on screen
 * themselves; the effect appears when LateUpdate next reads the form. Create keeps the single
 * instance in a static reference. Fixed wording sits in a TextTable applied on a language change,
 * while the title and switch label are checked on each pass with the form open.
 */
#include "content/ads/ConsentDialog.h"

#include "game/core/DatabaseKeys.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/HouseConsent.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// Create assigns through the returned reference, so its later calls find the dialog made by the
// first.
Ref<ConsentDialog>& Current() {
    static Ref<ConsentDialog> current;
    return current;
}

const Color kCream = Color::FromHex("#F6E3C2");
const Color kSlate = Color::FromHex("#6C7A89");

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// The button must have a child named "Label" that carries a Text, as the buttons from CreateButton
// do.
Text* LabelOf(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// The object name doubles as the answer sent to HouseConsent, so renaming a button here changes
// what it answers. The label goes into the table as its last row, which the switch below relies
// on.
Button* Choice(Transform* parent, const char* name, const char* english, const char* turkish, UiPlace place, Color color,
               TextTable& texts) {
    Button* b = UiBuilder::CreateButton(parent, name, english, place, color);
    // The listener outlives this call, so it captures its own copy of the name, not the pointer.
    std::string choice = name;
    b->onClick.AddListener([choice] {
        if (HouseConsent* c = HouseConsent::Instance()) c->Answer(choice);
    });
    texts.Add(LabelOf(b), english, turkish);
    return b;
}

}  // namespace

ConsentDialog* ConsentDialog::Create() {
    if (ConsentDialog* d = Current().get()) return d;
    Canvas* canvas = UiBuilder::CreateCanvas("Consent Dialog", 160);
    DontDestroyOnLoad(canvas->gameObject());
    // The component sits on the canvas object, not on the dialog child, so hiding the dialog
    // leaves the component's own object active and LateUpdate can show the form again.
    ConsentDialog* d = canvas->gameObject()->AddComponent<ConsentDialog>();
    Current() = d;
    TextTable& t = d->texts;

    GameObject* dialog = UiBuilder::CreateUiObject("Dialog", canvas->transform());
    dialog->GetComponent<RectTransform>()->Stretch();
    // The shade takes every tap: nothing behind the form can be pressed while it is open.
    Image* shade = UiBuilder::CreateImage(dialog->transform(), "Shade", Color(0.02f, 0.03f, 0.05f, 0.7f), {});
    shade->GetComponent<RectTransform>()->Stretch();
    Image* panel = UiBuilder::CreatePanel(dialog->transform(), "Panel", {{0.5f, 0.5f}, {0, 0}, {1240, 760}}, 28,
                                          Color(0.0627f, 0.0784f, 0.102f, 0.94f));
    Transform* p = panel->transform();
    UiBuilder::CreateImage(p, "Stripe", UiColors::accent, {{0.5f, 1}, {0, -140}, {520, 6}})->raycastTarget = false;
    d->title = UiBuilder::CreateText(p, "Title", "Your privacy", 48, Color::white(), TextAnchor::MiddleCenter,
                                     {{0.5f, 1}, {0, -50}, {1100, 70}});
    d->title->fontStyle = FontStyle::Bold;

    GameObject* consent = UiBuilder::CreateUiObject("Consent Page", p);
    consent->GetComponent<RectTransform>()->Stretch();
    // Starts empty; the first LateUpdate fills it from the table.
    Text* body = UiBuilder::CreateText(
        consent->transform(), "Body", "", 32, kCream, TextAnchor::UpperLeft, {{0.5f, 1}, {0, -190}, {1100, 300}});
    t.Add(body,
          "Dravenna shows adverts for its own cars, garage and missions. They are made inside the game: nothing "
          "about you is collected or leaves this device. May the adverts follow the car you drive? You can change "
          "your answer at any time with the PRIVACY button on the start screen.",
          "Dravenna kendi araçlarının, garajının ve görevlerinin reklamlarını gösterir. Reklamlar oyunun içinde "
          "hazırlanır: hakkınızda hiçbir bilgi toplanmaz ve bu cihazdan çıkmaz. Reklamlar sürdüğünüz araca göre "
          "seçilebilir mi? Cevabınızı başlangıç ekranındaki GİZLİLİK düğmesiyle istediğiniz zaman değiştirebilirsiniz.");
    // The three buttons are 360 wide with centres 390 apart, which leaves a gap of 30 between
    // neighbours.
    Choice(consent->transform(), "Consent", "CONSENT", "ONAYLA", {{0.5f, 0}, {390, 70}, {360, 110}}, UiColors::accent, t);
    Choice(consent->transform(), "Do Not Consent", "DO NOT CONSENT", "ONAYLAMA", {{0.5f, 0}, {0, 70}, {360, 110}}, kSlate, t);
    Choice(consent->transform(), "Manage Options", "MANAGE OPTIONS", "SEÇENEKLERİ YÖNET", {{0.5f, 0}, {-390, 70}, {360, 110}},
           kSlate, t);

    GameObject* options = UiBuilder::CreateUiObject("Options Page", p);
    options->GetComponent<RectTransform>()->Stretch();
    Text* optionsBody = UiBuilder::CreateText(options->transform(), "Body", "", 30, kCream, TextAnchor::UpperLeft,
                                              {{0.5f, 1}, {0, -190}, {1100, 200}});
    t.Add(optionsBody,
          "Personalised adverts: the full-screen promotions follow the car you have chosen in the garage. Switched "
          "off, every promotion is picked at random.",
          "Kişiselleştirilmiş reklamlar: tam ekran tanıtımlar garajda seçtiğiniz araca göre seçilir. Kapalıyken "
          "her tanıtım rastgele seçilir.");
    Button* sw = Choice(options->transform(), "Toggle Personalized", "PERSONALISED ADS: ON", "KİŞİSEL REKLAMLAR: AÇIK",
                        {{0.5f, 0.5f}, {0, -60}, {640, 100}}, kSlate, t);
    d->switchLabel = LabelOf(sw);
    // Choice has just added the switch's row, so it is the last in the three lists. One entry
    // leaves each list to keep the rows aligned, and this must happen before the next Choice adds
    // its own.
    t.languageText.pop_back();  // its text follows the switch, not the table
    t.languageEnglish.pop_back();
    t.languageTurkish.pop_back();
    Choice(options->transform(), "Confirm", "CONFIRM CHOICES", "SEÇİMLERİ ONAYLA", {{0.5f, 0}, {250, 70}, {460, 110}},
           UiColors::accent, t);
    Choice(options->transform(), "Back", "BACK", "GERİ", {{0.5f, 0}, {-250, 70}, {360, 110}}, kSlate, t);

    d->dialog = dialog;
    d->consentPage = consent;
    d->optionsPage = options;
    dialog->SetActive(false);
    return d;
}

void ConsentDialog::LateUpdate() {
    HouseConsent* c = HouseConsent::Instance();
    if (!c) return;
    const int lang = PlayerPrefs::GetInt(keys::Language) != 0 ? 1 : 0;
    // language_ starts at -1, which matches neither 0 nor 1, so the first pass applies the table
    // whatever the stored language is.
    if (lang != language_) {
        language_ = lang;
        texts.Apply(lang ? "Turkish" : "English");
    }
    const HouseConsent::Form& f = c->form();
    SetActive(dialog, f.page != HouseConsent::Page::None);
    // A closed form keeps its last page and title; they are brought up to date in the same pass
    // that opens it again.
    if (f.page == HouseConsent::Page::None) return;
    SetActive(consentPage, f.page == HouseConsent::Page::Consent);
    SetActive(optionsPage, f.page == HouseConsent::Page::Options);
    if (Text* t = title) {
        // The title follows privacyOptions and not the page, so both pages carry the same heading
        // within one visit.
        const std::string want = f.privacyOptions ? (lang ? "Gizlilik seçenekleri" : "Privacy options")
                                                  : (lang ? "Gizliliğiniz" : "Your privacy");
        if (t->text != want) t->text = want;
    }
    if (Text* s = switchLabel) {
        // Shows the choice held by the form, so a press on the switch is visible once HouseConsent
        // has changed personalizedChoice.
        const std::string want = lang ? (f.personalizedChoice ? "KİŞİSEL REKLAMLAR: AÇIK" : "KİŞİSEL REKLAMLAR: KAPALI")
                                      : (f.personalizedChoice ? "PERSONALISED ADS: ON" : "PERSONALISED ADS: OFF");
        if (s->text != want) s->text = want;
    }
}

void ConsentDialog::Reflect(TypeInfo&) {}

}  // namespace dravenna
