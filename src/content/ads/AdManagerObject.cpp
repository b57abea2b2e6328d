#include "content/ads/AdManagerObject.h"

#include "content/ads/ConsentDialog.h"
#include "content/ads/HouseAdScreens.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdProducts.h"
#include "game/ads/AppOpenAds.h"
#include "game/ads/InterstitialAds.h"
#include "game/ads/GDPRManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/HouseAdNetwork.h"
#include "vorin/platform/HouseAdSettings.h"
#include "vorin/platform/HouseConsent.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");

// The refuelling panel's bar follows the refuelling percentage.
class RefuelGauge final : public Component {
    VORIN_COMPONENT(RefuelGauge)
public:
    Ref<Image> fill;
    void LateUpdate() override {
        AdManager* a = AdManager::adManagerInstance;
        if (Image* f = fill; f && a) f->fillAmount = a->fuelDisplayDuration / 100.0f;
    }
};

// The warning's strip shows exactly while the warning does.
class WarningBacking final : public Component {
    VORIN_COMPONENT(WarningBacking)
public:
    Ref<Text> text;
    Ref<GameObject> backing;
    void Bind(Text* t, GameObject* b) {
        text = t;
        backing = b;
    }
    void LateUpdate() override {
        GameObject* b = backing;
        if (!b) return;
        const bool on = text && text->gameObject()->activeSelf();
        if (b->activeSelf() != on) b->SetActive(on);
    }
};

Text* LabelOf(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

void BuildPanels(AdManager& m, Transform* root) {
    TextTable& t = m.texts;

    // The fuel warning: a bold line on a dark strip, below the HUD's top row.
    Image* warnBack = UiBuilder::CreatePanel(root, "Fueling Backing", {{0.5f, 1}, {0, -440}, {1240, 80}}, 16);
    warnBack->raycastTarget = false;
    Text* warning = UiBuilder::CreateText(root, "Fueling Message", "", 36, UiColors::accent, TextAnchor::MiddleCenter,
                                          {{0.5f, 1}, {0, -445}, {1200, 70}});
    warning->fontStyle = FontStyle::Bold;
    warning->gameObject()->SetActive(false);
    warnBack->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<WarningBacking>()->Bind(warning, warnBack->gameObject());
    m.fuelingMessage = warning;

    // The refuelling panel: it covers the town while the car is held.
    GameObject* advert = UiBuilder::CreateUiObject("Advert Panel", root);
    advert->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateImage(advert->transform(), "Shade", Color(0.03f, 0.04f, 0.06f, 0.78f), {})
        ->GetComponent<RectTransform>()
        ->Stretch();
    Image* card = UiBuilder::CreatePanel(advert->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {1100, 560}}, 28);
    Transform* c = card->transform();
    Text* heading = UiBuilder::CreateText(c, "Title", "REFUELLING", 48, Color::white(), TextAnchor::MiddleCenter,
                                          {{0.5f, 1}, {0, -45}, {1000, 70}});
    heading->fontStyle = FontStyle::Bold;
    t.Add(heading, "REFUELLING", "YAKIT İKMALİ");
    UiBuilder::CreateImage(c, "Stripe", UiColors::accent, {{0.5f, 1}, {0, -130}, {420, 6}})->raycastTarget = false;
    m.adLoadingText = UiBuilder::CreateText(c, "Ad Loading Text", "", 34, kCream, TextAnchor::MiddleCenter,
                                            {{0.5f, 0.5f}, {0, 50}, {1000, 70}});
    UiBuilder::CreateImage(c, "Gauge Back", UiColors::track, {{0.5f, 0.5f}, {0, -40}, {800, 26}});
    Image* gauge = UiBuilder::CreateImage(c, "Gauge Fill", UiColors::accent, {{0.5f, 0.5f}, {0, -40}, {800, 26}});
    gauge->type = ImageType::Filled;
    gauge->fillMethod = FillMethod::Horizontal;
    gauge->fillAmount = 0;
    advert->AddComponent<RefuelGauge>()->fill = gauge;
    Button* exit = UiBuilder::CreateButton(c, "Exit Button", "DRIVE ON", {{0.5f, 0}, {0, 90}, {420, 110}});
    Ref<AdManager> self(&m);
    exit->onClick.AddListener([self] {
        if (self) self->PlayGame();
    });
    t.Add(LabelOf(exit), "DRIVE ON", "DEVAM ET");
    exit->gameObject()->SetActive(false);
    m.exitButton = exit->gameObject();
    advert->SetActive(false);
    m.advertPanel = advert;

    // The connection-lost panel.
    GameObject* restart = UiBuilder::CreateUiObject("Restart Panel", root);
    restart->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateImage(restart->transform(), "Shade", Color(0.03f, 0.04f, 0.06f, 0.78f), {})
        ->GetComponent<RectTransform>()
        ->Stretch();
    Image* box = UiBuilder::CreatePanel(restart->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {1000, 420}}, 28);
    m.rescueText = UiBuilder::CreateText(box->transform(), "Rescue Text", "Connection lost, please restart!", 38,
                                         Color::white(), TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -110}, {900, 120}});
    m.rescueText->fontStyle = FontStyle::Bold;
    Button* again = UiBuilder::CreateButton(box->transform(), "Restart Button", "RESTART", {{0.5f, 0}, {0, 90}, {420, 110}},
                                            UiColors::refusal);
    again->onClick.AddListener([self] {
        if (self) self->RestartGame();
    });
    t.Add(LabelOf(again), "RESTART", "YENİDEN BAŞLAT");
    restart->SetActive(false);
    m.restartPanel = restart;
}

}  // namespace

AdManager* CreateAdManagerObject(Button* privacyButton) {
    // The house network and its screens first, so scripts and the settings file shape them before
    // the first frame.
    HouseAdNetwork::Instance();
    HouseConsent::Instance();
    HouseAdScreens::Create();
    ConsentDialog::Create();

    // A boot scene opened again still makes its manager, which sees the first one and goes;
    // the first keeps its panels and takes this scene's privacy button.
    AdManager* first = AdManager::adManagerInstance;
    GameObject* go = GameObject::Create("AdManager");
    // Only the manager in charge answers to the tag: the scene's managers look it up by it.
    go->tag = first ? "Untagged" : "AdManager";
    GDPRManager* consent = go->AddComponent<GDPRManager>();
    AdManager* m = go->AddComponent<AdManager>();
    if (first) {
        if (GDPRManager* g = first->gdprManager; g && privacyButton) {
            g->privacyButton = privacyButton;
            g->Start();
            g->UpdatePrivacyButton();
        }
        return first;
    }
    consent->privacyButton = privacyButton;
    m->gdprManager = consent;
    m->testMode = HouseAdSettings::FromSettingsFile().testMode;
    // The unit ids the component starts with are the test units: test mode keeps them.
    m->appOpenAdID = "house-test/app-open";
    m->bannerTopAdID = "house-test/banner-top";
    m->bannerBottomAdID = "house-test/banner-bottom";
    m->interstitialAdID = "house-test/interstitial";
    m->intermediateAdID = "house-test/intermediate";
    m->rewardedAdID = "house-test/rewarded";
    // The stand-alone formats: an interstitial any component may ask for, and the app-open advert
    // for the player's return to the game (it loads when the game first goes to the background
    // and waits for the return rather than showing at once).
    const AdProduct* product = m->testMode ? nullptr : FindAdProduct(m->quillonGames, m->productName);
    InterstitialAds* interstitial = go->AddComponent<InterstitialAds>();
    interstitial->interstitialAdID = product ? product->interstitialAdID : m->interstitialAdID;
    AppOpenAds* appOpen = go->AddComponent<AppOpenAds>();
    appOpen->appOpenAdID = product ? product->appOpenAdID : m->appOpenAdID;
    appOpen->shouldAdShow = false;
    m->minAdDelay = 150;
    m->maxAdDelay = 241;

    Canvas* canvas = UiBuilder::CreateCanvas("Ad Canvas", 110);
    canvas->transform()->SetParent(go->transform(), false);
    BuildPanels(*m, canvas->transform());
    m->UpdateLanguage();
    return m;
}

}  // namespace dravenna
