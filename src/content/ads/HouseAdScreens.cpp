/*
 * Draws the house network's adverts: a full-screen card and two banner strips, on one canvas that
 * outlives scene changes. Create builds the widgets hidden and wires their buttons to
 * HouseAdNetwork; LateUpdate then reads the network's card and banners and makes the widgets
 * match. Clicks and closing go to the network, and the screen changes when its state does. The
 * wording and colours come from HouseCreatives, whose list positions are the creative numbers
 * shared with the network.
 */
#include "content/ads/HouseAdScreens.h"

#include <algorithm>
#include <cmath>

#include "content/scenes/TitleArt.h"
#include "game/core/DatabaseKeys.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/HouseAdNetwork.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

Ref<HouseAdScreens>& Current() {
    static Ref<HouseAdScreens> current;
    return current;
}

const Color kCream = Color::FromHex("#F6E3C2");

// An empty reference is skipped, and SetActive is called only on a real change, since LateUpdate
// asks for the same state frame after frame.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}

// Builds one hidden banner and hands its text and accent back through the reference parameters, so
// LateUpdate can fill them later. The position is captured by the tap listener, which is how the
// network learns which of the two strips was pressed.
GameObject* Strip(Transform* root, const char* name, Vector2 anchor, float y, Ref<Text>& text, Ref<Image>& accent,
                  AdPosition position) {
    GameObject* strip = UiBuilder::CreateUiObject(name, root);
    strip->GetComponent<RectTransform>()->Place(anchor, {0, y}, {1280, 84});
    Image* back = UiBuilder::CreatePanel(strip->transform(), "Background", {}, 12, Color(0.0627f, 0.0784f, 0.102f, 0.92f));
    back->GetComponent<RectTransform>()->Stretch();
    Button* tap = back->gameObject()->AddComponent<Button>();
    tap->onClick.AddListener([position] {
        if (HouseAdNetwork* n = HouseAdNetwork::Instance()) n->ClickBanner(position);
    });
    accent = UiBuilder::CreateImage(strip->transform(), "Accent", UiColors::accent, {{0, 0.5f}, {0, 0}, {120, 84}});
    // Keeps the accent from catching taps meant for the button on the background.
    accent->raycastTarget = false;
    Text* ad = UiBuilder::CreateText(strip->transform(), "Ad Tag", "AD", 22, Color::FromHex("#10141A"),
                                     TextAnchor::MiddleCenter, {{0, 0.5f}, {5, 0}, {110, 60}});
    ad->fontStyle = FontStyle::Bold;
    text = UiBuilder::CreateText(strip->transform(), "Text", "", 30, Color::white(), TextAnchor::MiddleLeft,
                                 {{0, 0.5f}, {145, 0}, {1115, 70}});
    // Long lines shrink from 30 down to 18 to fit the strip, as the promotions differ in length
    // and language.
    text->resizeTextForBestFit = true;
    text->resizeTextMaxSize = 30;
    text->resizeTextMinSize = 18;
    strip->SetActive(false);
    return strip;
}

}  // namespace

// The position in this list is the creative's number. LateUpdate's vehicle table and the network's
// indices both refer to it, so append new entries at the end, or correct the vehicle table when
// the order changes.
const std::vector<HouseCreative>& HouseCreatives() {
    static const std::vector<HouseCreative> list = {
        {"VANTOR RS", "VANTOR RS", "A mid-engined wedge with a screaming V8. Waiting for you in the garage.",
         "Ortadan motorlu, çığlık atan V8. Garajda seni bekliyor.", "OPEN THE GARAGE", "GARAJA GİT",
         Color::FromHex("#FF8A1F")},
        {"BRAWLER V8", "BRAWLER V8", "Long hood, wide stance, big slides on the drift pad.",
         "Uzun kaput, geniş duruş, drift pistinde büyük kaymalar.", "SEE THE CAR", "ARACI GÖR",
         Color::FromHex("#C9694A")},
        {"TUNE YOUR RIDE", "ARACINI MODİFİYE ET", "Paint, rims, neon, spoilers and stance: make it yours.",
         "Boya, jant, neon, rüzgarlık ve duruş: tamamen senin olsun.", "TO THE GARAGE", "GARAJA",
         Color::FromHex("#9CC9B4")},
        {"BEAT THE CLOCK", "SAATE KARŞI YARIŞ", "Twelve checkpoint courses wait in the mission zone.",
         "Görev bölgesinde on iki kontrol noktası parkuru seni bekliyor.", "FIND A MISSION", "GÖREV BUL",
         Color::FromHex("#3DDC84")},
        {"HAULER V8", "HAULER V8", "Hook up the trailer and take the long way through town.",
         "Römorku bağla, kasabada uzun yoldan git.", "SEE THE TRUCK", "TIRI GÖR", Color::FromHex("#6C7A89")},
    };
    return list;
}

HouseAdScreens* HouseAdScreens::Create() {
    if (HouseAdScreens* s = Current().get()) return s;
    // Above the loading screen (100) and the refuelling panel: an advert covers everything.
    Canvas* canvas = UiBuilder::CreateCanvas("House Ads", 150);
    DontDestroyOnLoad(canvas->gameObject());
    HouseAdScreens* s = canvas->gameObject()->AddComponent<HouseAdScreens>();
    Current() = s;
    Transform* root = canvas->transform();

    // Full-screen card.
    GameObject* card = UiBuilder::CreateUiObject("Card", root);
    card->GetComponent<RectTransform>()->Stretch();
    Image* shade = UiBuilder::CreateImage(card->transform(), "Shade", Color(0.0627f, 0.0784f, 0.102f, 0.96f), {});
    shade->GetComponent<RectTransform>()->Stretch();
    // The art, stripe and text panel switch raycastTarget off so that taps on them reach this
    // button underneath.
    Button* tapCard = shade->gameObject()->AddComponent<Button>();  // a tap on the card is a click
    tapCard->onClick.AddListener([] {
        if (HouseAdNetwork* n = HouseAdNetwork::Instance()) n->ClickCard();
    });
    Image* art = UiBuilder::CreateImage(card->transform(), "Art", Color::white(), {{0.5f, 0.5f}, {0, 150}, {1500, 560}});
    art->sprite = TitleArt();
    art->raycastTarget = false;
    s->cardArt = art;
    s->cardStripe = UiBuilder::CreateImage(card->transform(), "Stripe", UiColors::accent, {{0.5f, 0.5f}, {0, -140}, {1500, 14}});
    s->cardStripe->raycastTarget = false;
    // On a rewarded card the stripe fills as the countdown runs.
    s->cardStripe->type = ImageType::Filled;
    s->cardStripe->fillMethod = FillMethod::Horizontal;
    Image* panel = UiBuilder::CreatePanel(card->transform(), "Panel", {{0.5f, 0.5f}, {0, -300}, {1500, 300}}, 0);
    panel->raycastTarget = false;
    s->adTag = UiBuilder::CreateText(card->transform(), "Ad Tag", "AD", 24, kCream, TextAnchor::MiddleLeft,
                                     {{0.5f, 0.5f}, {-240, 400}, {1000, 40}});
    s->adTag->fontStyle = FontStyle::Bold;
    s->title = UiBuilder::CreateText(card->transform(), "Title", "", 88, Color::white(), TextAnchor::MiddleLeft,
                                     {{0.5f, 0.5f}, {-110, -220}, {1240, 110}});
    s->title->fontStyle = FontStyle::Bold;
    s->title->resizeTextForBestFit = true;
    s->title->resizeTextMaxSize = 88;
    s->title->resizeTextMinSize = 40;
    // Title and line share a left edge: -110 - 1240/2 = -730 and -260 - 940/2 = -730. Changing the
    // width of either means moving its centre as well.
    s->line = UiBuilder::CreateText(card->transform(), "Line", "", 34, kCream, TextAnchor::UpperLeft,
                                    {{0.5f, 0.5f}, {-260, -335}, {940, 110}});
    // Does the same as a tap on the card: both call ClickCard. The label starts empty and is set
    // from the creative in LateUpdate.
    s->callButton = UiBuilder::CreateButton(card->transform(), "Call", "", {{0.5f, 0.5f}, {520, -340}, {380, 100}});
    s->callButton->onClick.AddListener([] {
        if (HouseAdNetwork* n = HouseAdNetwork::Instance()) n->ClickCard();
    });
    s->countdown = UiBuilder::CreateText(card->transform(), "Countdown", "", 34, Color::white(), TextAnchor::MiddleRight,
                                         {{1, 1}, {-250, -70}, {420, 60}});
    s->countdown->fontStyle = FontStyle::Bold;
    Button* close = UiBuilder::CreateButton(card->transform(), "Close", "X", {{1, 1}, {-80, -70}, {96, 96}},
                                            Color::FromHex("#6C7A89"));
    close->onClick.AddListener([] {
        if (HouseAdNetwork* n = HouseAdNetwork::Instance()) n->CloseCard();
    });
    // Kept as an object because LateUpdate hides the button until the network allows closing.
    s->closeButton = close->gameObject();
    card->SetActive(false);
    s->card = card;

    Ref<Text> topText, bottomText;
    Ref<Image> topAccent, bottomAccent;
    s->topBanner = Strip(root, "Top Banner", {0.5f, 1}, -50, topText, topAccent, AdPosition::Top);
    s->bottomBanner = Strip(root, "Bottom Banner", {0.5f, 0}, 50, bottomText, bottomAccent, AdPosition::Bottom);
    s->topText = topText;
    s->bottomText = bottomText;
    s->topAccent = topAccent;
    s->bottomAccent = bottomAccent;

    // Tells the network how many creatives there are, so this count follows the list when entries
    // are added.
    if (HouseAdNetwork* n = HouseAdNetwork::Instance()) n->creativeCount = static_cast<int>(HouseCreatives().size());
    return s;
}

// Apart from preferredCreative, this only reads the network; the timing of a card is kept there.
// Texts are compared on each pass while shown, so a language change reaches an open card or banner
// without rebuilding it.
void HouseAdScreens::LateUpdate() {
    HouseAdNetwork* n = HouseAdNetwork::Instance();
    if (!n) return;
    const int lang = PlayerPrefs::GetInt(keys::Language) != 0 ? 1 : 0;
    if (lang != language_) {
        language_ = lang;
        texts.Apply(lang ? "Turkish" : "English");
    }
    // The promotion of the chosen car, for players who agreed to personalised adverts.
    static const int kByVehicle[] = {2, 2, 2, 1, 2, 0, 2, 4};
    const int vehicle = PlayerPrefs::GetInt(keys::Vehicle);
    // Vehicle 5 maps to 0 (VANTOR RS), 3 to 1 (BRAWLER V8), 7 to 4 (HAULER V8) and the other five
    // to 2 (TUNE YOUR RIDE). A stored number outside 0 to 7 gives -1, which is no entry in the
    // list. A ninth vehicle needs both a table entry and a higher bound here.
    n->preferredCreative = vehicle >= 0 && vehicle < 8 ? kByVehicle[vehicle] : -1;
    const auto& list = HouseCreatives();
    // An index outside the list falls back to the first entry, not the nearest: with five
    // creatives, both -1 and 5 give entry 0.
    auto creative = [&list](int i) -> const HouseCreative& {
        return list[static_cast<size_t>(i >= 0 && i < static_cast<int>(list.size()) ? i : 0)];
    };
    const HouseAdNetwork::Card& c = n->card();
    SetActive(card, c.shown);
    if (c.shown) {
        const HouseCreative& cr = creative(c.creative);
        SetText(title, lang ? cr.titleTurkish : cr.titleEnglish);
        SetText(line, lang ? cr.lineTurkish : cr.lineEnglish);
        // The label is looked up through the button each time, and a missing button, child or Text
        // just leaves the wording alone.
        if (Button* b = callButton)
            if (Transform* label = b->transform()->Find("Label"))
                if (Text* t = label->gameObject()->GetComponent<Text>()) SetText(t, lang ? cr.callTurkish : cr.callEnglish);
        // Each promotion washes the picture in its own colour.
        if (Image* a = cardArt)
            a->color = Color(0.8f + 0.2f * cr.accent.r, 0.8f + 0.2f * cr.accent.g, 0.8f + 0.2f * cr.accent.b, 1.0f);
        if (Image* stripe = cardStripe) {
            stripe->color = cr.accent;
            // The test for a positive countdown also guards the division below. At 3 seconds shown
            // of a countdown of 12 the stripe is a quarter full; past 12 it is held at 1. Other
            // formats show it full.
            const bool rewarded = c.format == FullScreenFormat::Rewarded && c.countdown > 0;
            stripe->fillAmount = rewarded ? std::min(1.0f, c.shownFor / c.countdown) : 1.0f;
        }
        if (c.format == FullScreenFormat::Rewarded)
            SetText(adTag, lang ? "ÖDÜLLÜ REKLAM  ·  İZLE, 7.500$ KAZAN" : "REWARDED AD  ·  WATCH TO EARN 7,500$");
        else
            SetText(adTag, lang ? "REKLAM  ·  DRAVENNA" : "AD  ·  DRAVENNA");
        const bool canClose = n->canClose();
        SetActive(closeButton, canClose);
        // Stays empty for an ordinary card that can be closed, which wipes the last "CLOSE IN"
        // text.
        std::string count;
        if (c.format == FullScreenFormat::Rewarded) {
            // Rounded up, so 4.2 seconds left reads 5. An earned reward replaces the number
            // altogether.
            const int left = static_cast<int>(std::ceil(n->countdownLeft()));
            count = c.rewardEarned ? (lang ? "ÖDÜL KAZANILDI!" : "REWARD EARNED!")
                                   : (lang ? "ÖDÜL " + std::to_string(left) + " SN SONRA" : "REWARD IN " + std::to_string(left) + " S");
        } else if (!canClose) {
            // With a delay of 5 and 2.3 seconds shown, 2.7 is left and reads 3. The floor of 1
            // below avoids showing 0 while the card still cannot be closed.
            const int left = static_cast<int>(std::ceil(c.closeDelay - c.shownFor));
            count = (lang ? "KAPAT: " : "CLOSE IN ") + std::to_string(left < 1 ? 1 : left);
        }
        SetText(countdown, count);
    }
    const auto top = n->banner(AdPosition::Top);
    const auto bottom = n->banner(AdPosition::Bottom);
    SetActive(topBanner, top.shown);
    SetActive(bottomBanner, bottom.shown);
    if (top.shown) {
        const HouseCreative& cr = creative(top.creative);
        SetText(topText, std::string(lang ? cr.titleTurkish : cr.titleEnglish) + "  —  " + (lang ? cr.lineTurkish : cr.lineEnglish));
        if (Image* a = topAccent) a->color = cr.accent;
    }
    if (bottom.shown) {
        // One further than the network's number, so that two banners given the same creative show
        // different promotions: 2 puts TUNE YOUR RIDE on top and BEAT THE CLOCK below. For the
        // last entry, 4 + 1 = 5 lies outside the list and creative() turns it into 0.
        const HouseCreative& cr = creative(bottom.creative + 1);
        SetText(bottomText,
                std::string(lang ? cr.titleTurkish : cr.titleEnglish) + "  —  " + (lang ? cr.lineTurkish : cr.lineEnglish));
        if (Image* a = bottomAccent) a->color = cr.accent;
    }
}

void HouseAdScreens::Reflect(TypeInfo&) {}

}  // namespace dravenna
