// The garage's menus: money and best drift, the stats card, catalogue arrows, price and buy
// button, the actions, the leaving and quit panels and the start-up cover.
#include <memory>

#include "content/ads/RewardPanels.h"
#include "content/scenes/GarageScene.h"
#include "content/sounds/GameSounds.h"
#include "content/ui/SettingsScreen.h"
#include "game/core/GameSettings.h"
#include "game/garage/GarageManager.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/SceneManager.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

// Used for captions, while figures are white or in the gain colour.
const Color kCream = Color::FromHex("#F6E3C2");
const Color kSlate = Color::FromHex("#6C7A89");

// The button must have a child named "Label" that carries a Text, as the result of Find is used
// directly. Renaming that child breaks each translation added through this helper.
Text* Label(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// An empty container as large as its parent. A whole menu hangs under one such object, so a single
// SetActive shows or hides all of it.
GameObject* Panel(Transform* parent, const std::string& name) {
    GameObject* go = UiBuilder::CreateUiObject(name, parent);
    go->GetComponent<RectTransform>()->Stretch();
    return go;
}

// The bar hangs directly under the canvas and not under a menu panel, so swapping the showroom for
// another menu leaves it in place. Only the captions and the Refresh label go into the text table;
// the figures are handed to the manager, which fills them.
void TopBar(GarageManager& m, Transform* root, const Ref<AudioSource>& click) {
    Ref<GarageManager> g = &m;
    Image* card = UiBuilder::CreatePanel(root, "Money Panel", {{0, 1}, {40, -40}, {470, 120}}, 18);
    Transform* c = card->transform();
    Text* moneyCaption = UiBuilder::CreateText(c, "Money Caption", "MONEY", 22, kCream, TextAnchor::MiddleLeft,
                                               {{0, 1}, {25, -15}, {200, 30}});
    Text* money = UiBuilder::CreateText(c, "Money", "000$", 40, UiColors::gain, TextAnchor::MiddleLeft,
                                        {{0, 1}, {25, -50}, {220, 55}});
    money->fontStyle = FontStyle::Bold;
    // The hidden money action: tapping the money figure again and again.
    money->raycastTarget = true;
    // Makes the text itself the button: taps land on the figure only because it is a raycast
    // target. It plays no click, unlike Refresh.
    Button* secret = money->gameObject()->AddComponent<Button>();
    secret->pressedTint = Color::white();
    secret->onClick.AddListener([g] { if (g) g->IncreaseMoney(); });
    Text* driftCaption = UiBuilder::CreateText(c, "Best Drift Caption", "BEST DRIFT", 22, kCream, TextAnchor::MiddleLeft,
                                               {{0, 1}, {250, -15}, {210, 30}});
    Text* best = UiBuilder::CreateText(c, "Best Drift", "00,000,000", 30, Color::white(), TextAnchor::MiddleLeft,
                                       {{0, 1}, {250, -50}, {210, 55}});
    best->fontStyle = FontStyle::Bold;
    Button* refresh = UiBuilder::CreateButton(root, "Refresh", "REFRESH", {{0, 1}, {530, -65}, {180, 70}}, kSlate);
    m.texts.Add(Label(refresh), "REFRESH", "YENİLE");
    refresh->scaleOnPress = true;
    // The click source and the manager are tested separately, so a missing sound does not stop the
    // refresh.
    refresh->onClick.AddListener([g, click] {
        if (click) click->Play();
        if (g) g->RefreshMoney();
    });
    m.moneyText = money;
    m.bestDriftScoreText = best;
    m.texts.Add(moneyCaption, "MONEY", "PARA");
    m.texts.Add(driftCaption, "BEST DRIFT", "EN İYİ DRIFT");
}

// Makes a button that plays the click and then runs the action. An empty click reference is
// allowed and gives a button without the sound. The action is called untested, so it must not be
// empty.
Button* ActionButton(Transform* parent, const std::string& name, const std::string& text, const UiPlace& place,
                     const Ref<AudioSource>& click, std::function<void()> action, Color color = UiColors::accent) {
    Button* b = UiBuilder::CreateButton(parent, name, text, place, color);
    b->scaleOnPress = true;
    // The sound starts before the action because the action may hide this button's menu or begin
    // loading another scene.
    b->onClick.AddListener([click, action = std::move(action)] {
        if (click) click->Play();
        action();
    });
    return b;
}

// Fills the showroom panel and links it to the other menus. Those panels are passed in ready made,
// because the listeners here switch them on.
void Showroom(GarageManager& m, Transform* panel, const Ref<AudioSource>& click, GameObject* shop, GameObject* leaving,
              GameObject* quit, GameObject* settings) {
    // The listeners outlive this call, so they capture Refs and test them at the moment of the
    // click instead of keeping the raw pointers.
    Ref<GarageManager> g = &m;
    Ref<GameObject> showroom = panel->gameObject(), shopRef = shop, leavingRef = leaving, quitRef = quit,
                    settingsRef = settings;

    // The stats card on the left.
    Image* card = UiBuilder::CreatePanel(panel, "Stats Card", {{0, 0.5f}, {40, 20}, {420, 400}}, 22);
    Transform* c = card->transform();
    Text* name = UiBuilder::CreateText(c, "Vehicle Name", "", 40, Color::white(), TextAnchor::MiddleLeft,
                                       {{0.5f, 1}, {0, -25}, {380, 60}});
    name->fontStyle = FontStyle::Bold;
    UiBuilder::CreateImage(c, "Accent", UiColors::accent, {{0, 1}, {20, -92}, {160, 6}})->raycastTarget = false;
    Text* speedCaption = UiBuilder::CreateText(c, "Speed Caption", "TOP SPEED", 22, kCream, TextAnchor::MiddleLeft,
                                               {{0.5f, 1}, {0, -120}, {380, 30}});
    Text* speed = UiBuilder::CreateText(c, "Max Speed", "", 28, Color::white(), TextAnchor::MiddleLeft,
                                        {{0.5f, 1}, {0, -152}, {380, 40}});
    // The bar's range is 0 to 300 and the torque bar's 0 to 6000; a car beyond these would need a
    // larger limit to show its full value.
    Slider* speedBar = UiBuilder::CreateSlider(c, "Speed Bar", {{0.5f, 1}, {0, -200}, {380, 18}}, 0, 300, 0);
    Text* torqueCaption = UiBuilder::CreateText(c, "Torque Caption", "TORQUE", 22, kCream, TextAnchor::MiddleLeft,
                                                {{0.5f, 1}, {0, -245}, {380, 30}});
    Text* torque = UiBuilder::CreateText(c, "Motor Torque", "", 28, Color::white(), TextAnchor::MiddleLeft,
                                         {{0.5f, 1}, {0, -277}, {380, 40}});
    Slider* torqueBar = UiBuilder::CreateSlider(c, "Torque Bar", {{0.5f, 1}, {0, -325}, {380, 18}}, 0, 6000, 0);
    // The sliders serve as gauges only: they ignore touches, and the knob is hidden so that they
    // do not look adjustable. The handle is looked up by name and skipped if absent.
    for (Slider* s : {speedBar, torqueBar}) {
        s->interactable = false;
        if (Transform* handle = s->transform()->Find("Handle Slide Area")) handle->gameObject()->SetActive(false);
    }
    m.vehicleNameText = name;
    m.maxSpeedText = speed;
    m.motorTorqueText = torque;
    // Speed first, torque second, matching the order in which the bars stand on the card.
    m.performanceSliders = {speedBar, torqueBar};

    // Stepping through the catalogue, wrapping at both ends.
    ActionButton(panel, "Previous", "<", {{0, 0.5f}, {490, 0}, {100, 150}}, click, [g] { if (g) g->MoveDatabaseVehicle(false); }, kSlate);
    ActionButton(panel, "Next", ">", {{1, 0.5f}, {-40, 0}, {100, 150}}, click, [g] { if (g) g->MoveDatabaseVehicle(true); }, kSlate);

    // Price and buy button, bottom centre.
    Image* priceCard = UiBuilder::CreatePanel(panel, "Price Panel", {{0.5f, 0}, {0, 40}, {420, 165}}, 22);
    Text* price = UiBuilder::CreateText(priceCard->transform(), "Price", "$0,000", 44, Color::white(), TextAnchor::MiddleCenter,
                                        {{0.5f, 1}, {0, -12}, {380, 60}});
    price->fontStyle = FontStyle::Bold;
    // Behind the buy button: seen once the car is owned and the button is gone.
    Text* owned = UiBuilder::CreateText(priceCard->transform(), "Owned", "OWNED", 30, UiColors::gain, TextAnchor::MiddleCenter,
                                        {{0.5f, 0}, {0, 15}, {300, 72}});
    owned->fontStyle = FontStyle::Bold;
    m.texts.Add(owned, "OWNED", "SENİN");
    // Takes the same place and size as the OWNED text, so it covers that text until it is hidden.
    // It gets an empty click reference and so makes no click; the manager has its own purchase and
    // refusal sounds.
    Button* buy = ActionButton(priceCard->transform(), "Buy Button", "BUY", {{0.5f, 0}, {0, 15}, {300, 72}}, Ref<AudioSource>(),
                               [g] { if (g) g->WantingToBuyTheVehicle(); });
    m.unlockPriceText = price;
    m.purchaseVehicleButton = buy->gameObject();

    // Actions along the right.
    auto flipped = std::make_shared<bool>(false);
    // The four buttons of this column are 80 high and their offsets rise by 95 (40, 135, 230,
    // 325), which leaves 15 between them. A new button continues at 420.
    Button* jump = ActionButton(panel, "Jump", "JUMP", {{1, 0}, {-40, 325}, {220, 80}}, click, [g] { if (g) g->JumpTheCar(); }, kSlate);
    // The flag is shared through a pointer because a lambda cannot change its own captured copies
    // unless it is mutable. The first press passes true, the second false, and so on. It belongs
    // to the button and not to the car, so stepping to another vehicle does not reset it.
    Button* flip = ActionButton(panel, "Flip", "TURN", {{1, 0}, {-40, 230}, {220, 80}}, click, [g, flipped] {
        *flipped = !*flipped;
        if (g) g->FlipTheVehicle(*flipped);
    }, kSlate);
    // Only a car the player owns is driven or modified; an unowned one shows its BUY button instead.
    Button* modify = ActionButton(panel, "Modify", "MODIFY", {{1, 0}, {-40, 135}, {220, 80}}, click, [g, showroom, shopRef] {
        // Tested before any panel is touched, so a press on a car that is not owned leaves the
        // showroom as it is.
        if (!g || !g->ShownVehicleOwned()) return;
        if (showroom) showroom->SetActive(false);
        if (shopRef) shopRef->SetActive(true);
    }, kSlate);
    Button* drive = ActionButton(panel, "Drive", "DRIVE", {{1, 0}, {-40, 40}, {220, 80}}, click, [g, showroom, leavingRef] {
        if (!g || !g->ShownVehicleOwned()) return;
        if (showroom) showroom->SetActive(false);
        // The leaving panel is shown before the load is requested, so the player has something to
        // look at while the next scene is prepared.
        if (leavingRef) leavingRef->SetActive(true);
        // Falls back to the test ground when no scene called "Main" has been registered.
        if (g) g->LoadedLevel(SceneManager::Exists("Main") ? "Main" : "TestGround");
    });
    // Only swaps panels; leaving the game is decided on the quit panel, whose No button reverses
    // this swap.
    Button* exitButton = ActionButton(panel, "Exit", "EXIT", {{1, 1}, {-40, -40}, {170, 80}}, click, [showroom, quitRef] {
        if (showroom) showroom->SetActive(false);
        if (quitRef) quitRef->SetActive(true);
    }, Color::FromHex("#C9694A"));

    Button* settingsButton = ActionButton(panel, "Settings", "SETTINGS", {{1, 1}, {-230, -40}, {250, 80}}, click,
                                          [showroom, settingsRef] {
        if (showroom) showroom->SetActive(false);
        if (settingsRef) settingsRef->SetActive(true);
    }, kSlate);

    // Each entry ties a text to its English and Turkish wording, so a new caption needs a line
    // here to follow the language. The arrow buttons are left out, as "<" and ">" read the same in
    // both.
    TextTable& t = m.texts;
    t.Add(Label(settingsButton), "SETTINGS", "AYARLAR");
    t.Add(speedCaption, "TOP SPEED", "AZAMİ HIZ");
    t.Add(torqueCaption, "TORQUE", "TORK");
    t.Add(Label(buy), "BUY", "SATIN AL");
    t.Add(Label(jump), "JUMP", "ZIPLA");
    t.Add(Label(flip), "TURN", "ÇEVİR");
    t.Add(Label(modify), "MODIFY", "MODİFİYE");
    t.Add(Label(drive), "DRIVE", "SÜR");
    t.Add(Label(exitButton), "EXIT", "ÇIKIŞ");
    // Handed over as a group so that they can be switched together with ownership. Their listeners
    // check ownership as well and do not depend on being hidden.
    m.ownedVehicleButtons = {modify->gameObject(), drive->gameObject()};
}

// Has no buttons, so nothing on it leads back to the showroom. It starts hidden and is switched on
// by the Drive button.
GameObject* Leaving(GarageManager& m, Transform* root) {
    GameObject* panel = Panel(root, "Leaving Panel");
    Image* card = UiBuilder::CreatePanel(panel->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {760, 170}}, 24);
    Text* text = UiBuilder::CreateText(card->transform(), "Text", "Heading into town...", 40, Color::white(),
                                       TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, 0}, {700, 80}});
    m.texts.Add(text, "Heading into town...", "Şehre gidiliyor...");
    panel->SetActive(false);
    return panel;
}

// Takes the showroom because No has to bring it back. The panel starts hidden and is opened by the
// showroom's Exit button.
GameObject* Quit(GarageManager& m, Transform* root, GameObject* showroom, const Ref<AudioSource>& click) {
    Ref<GarageManager> g = &m;
    GameObject* panel = Panel(root, "Quit Panel");
    Ref<GameObject> self = panel, back = showroom;
    Image* card = UiBuilder::CreatePanel(panel->transform(), "Card", {{0.5f, 0.5f}, {0, 0}, {760, 300}}, 24);
    Text* question = UiBuilder::CreateText(card->transform(), "Question", "Leave the game?", 40, Color::white(),
                                           TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -40}, {700, 70}});
    // Goes through the same manager call as Drive, with "Exit" as the name. The panel is not
    // hidden here and stays up while the request is handled.
    Button* yes = ActionButton(card->transform(), "Yes", "YES", {{0.5f, 0}, {-170, 40}, {280, 90}}, click,
                               [g] { if (g) g->LoadedLevel("Exit"); }, Color::FromHex("#C9694A"));
    // Hides this panel and shows the showroom, so just one of the two is visible afterwards.
    Button* no = ActionButton(card->transform(), "No", "NO", {{0.5f, 0}, {170, 40}, {280, 90}}, click, [self, back] {
        if (self) self->SetActive(false);
        if (back) back->SetActive(true);
    }, kSlate);
    m.texts.Add(question, "Leave the game?", "Oyundan çıkılsın mı?");
    m.texts.Add(Label(yes), "YES", "EVET");
    m.texts.Add(Label(no), "NO", "HAYIR");
    panel->SetActive(false);
    return panel;
}

// Unlike the other panels made here, it is returned still active, so it hides the menus from the
// first frame until it is switched off. Its shade stretches over the whole canvas.
GameObject* Cover(GarageManager& m, Transform* root) {
    GameObject* panel = Panel(root, "Cover");
    Image* shade = UiBuilder::CreateImage(panel->transform(), "Shade", Color::FromHex("#10141A"), {});
    shade->GetComponent<RectTransform>()->Stretch();
    Text* title = UiBuilder::CreateText(panel->transform(), "Title", "GARAGE", 110, Color::white(), TextAnchor::MiddleCenter,
                                        {{0.5f, 0.5f}, {0, 40}, {1200, 140}});
    title->fontStyle = FontStyle::Bold;
    UiBuilder::CreateImage(panel->transform(), "Stripe", UiColors::accent, {{0.5f, 0.5f}, {0, -50}, {420, 8}})->raycastTarget =
        false;
    m.texts.Add(title, "GARAGE", "GARAJ");
    return panel;
}

// A small card at the top and not a full-size panel, so the menu under it stays in view while a
// car is being prepared. It starts hidden.
GameObject* Preparing(GarageManager& m, Transform* root) {
    Image* card = UiBuilder::CreatePanel(root, "Loading Panel", {{0.5f, 1}, {0, -40}, {520, 80}}, 18);
    Text* text = UiBuilder::CreateText(card->transform(), "Text", "Preparing the car...", 28, kCream, TextAnchor::MiddleCenter,
                                       {{0.5f, 0.5f}, {0, 0}, {480, 60}});
    m.texts.Add(text, "Preparing the car...", "Araç hazırlanıyor...");
    card->gameObject()->SetActive(false);
    return card->gameObject();
}

}  // namespace

// The order of calls matters in two ways. Later children of the canvas are drawn over earlier
// ones, so the cover is made last. And the menus refer to each other, so the objects must exist
// before the listeners that switch them are set up.
void BuildGarageUi(GarageManager& m) {
    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    UiBuilder::CreateEventSystem();
    Transform* root = canvas->transform();

    // One source serves all the menu clicks. It hangs under the canvas itself, so hiding a menu
    // panel in response to a click does not cut the sound off.
    GameObject* clickObject = GameObject::Create("Click", root);
    AudioSource* clickSource = clickObject->AddComponent<AudioSource>();
    clickSource->clip = GameSounds().uiClick;
    clickSource->playOnAwake = false;
    clickSource->spatialBlend = 0;
    const Ref<AudioSource> click = clickSource;

    TopBar(m, root, click);
    BuildRewardPanels(m, root);
    // Created empty here and filled further down: the quit and settings screens need it to return
    // to, while its own buttons need those screens to open.
    GameObject* showroom = Panel(root, "Showroom Menu");
    GameObject* shop = Panel(root, "Shop Menu");
    GameObject* leaving = Leaving(m, root);
    GameObject* quit = Quit(m, root, showroom, click);
    Ref<GarageManager> g = &m;
    Ref<GameObject> showroomRef = showroom;
    // The three callbacks apply a changed setting, switch the language and return to the showroom.
    // The last one only shows the showroom.
    SettingsScreen settings = BuildSettingsScreen(root, *m.gameObject(), m.texts,
                                                  {[g](const std::string& type) { if (g) g->ApplyGameSettings(type); },
                                                   [g](const std::string& chosen) { if (g) g->SwitchLanguage(chosen); },
                                                   [showroomRef] { if (showroomRef) showroomRef->SetActive(true); }});
    m.settings = settings.settings;
    // Can run only now that the shop, leaving, quit and settings objects all exist.
    Showroom(m, showroom->transform(), click, shop, leaving, quit, settings.root);
    BuildGarageShopUi(m, shop->transform());
    // Hidden after it has been filled; the Modify button shows it again.
    shop->SetActive(false);
    m.loadingPanel = Preparing(m, root);
    GameObject* cover = Cover(m, root);
    // The places are 0 showroom, 1 shop, 2 leaving, 3 quit, 4 settings and 5 cover. Code that
    // picks a menu by index depends on them, so add new panels at the end. The loading card is
    // kept apart in loadingPanel, as it can appear on top of a menu.
    m.menuPanels = {showroom, shop, leaving, quit, settings.root, cover};
}

}  // namespace dravenna
