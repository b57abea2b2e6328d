#include "content/scenes/MainHud.h"

#include <string>

#include "content/scenes/BestDriftLabel.h"
#include "content/scenes/KeyboardHint.h"
#include "content/scenes/HudTextures.h"
#include "content/ui/SettingsScreen.h"
#include "game/core/GameSettings.h"
#include "content/ui/TouchButton.h"
#include "game/diagnostics/CloseImage.h"
#include "game/driving/MainManager.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");
const Color kNeedle = Color::FromHex("#FF4C4C");
const Color kDim{0.0f, 0.0f, 0.0f, 0.55f};

Text* Label(Transform* parent, const std::string& name, const std::string& text, int size, Color color, TextAnchor align,
            const UiPlace& place, bool bold = false) {
    Text* t = UiBuilder::CreateText(parent, name, text, size, color, align, place);
    if (bold) t->fontStyle = FontStyle::Bold;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    return t;
}

Text* ButtonLabel(Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); }

// A button whose label stays on one line and shrinks to fit, in either language.
Button* HudButton(Transform* parent, const std::string& name, const std::string& label, const UiPlace& place, Color color) {
    Button* b = CreateTouchButton(parent, name, label, place, color);
    ButtonLabel(b)->horizontalOverflow = HorizontalWrapMode::Overflow;
    return b;
}

// Pins a rectangle's pivot to its centre while keeping where it sits.
void CentrePivot(RectTransform* r) {
    const Vector2 size = r->sizeDelta;
    const Vector2 shift{(0.5f - r->pivot->x) * size.x, (0.5f - r->pivot->y) * size.y};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = r->anchoredPosition + shift;
}

// A needle on the dial: a thin bar turning about its base at the dial's centre. `zeroDeg` turns
// the bar's holder so the needle's own angle 0 points at the start of its scale.
RectTransform* Needle(Transform* dial, const std::string& name, float zeroDeg, float length, float width, Color color) {
    GameObject* holder = UiBuilder::CreateUiObject(name + " Holder", dial);
    holder->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {}, {1, 1});
    holder->transform()->SetLocalEulerAngles({0, 0, zeroDeg});
    Image* bar = UiBuilder::CreateImage(holder->transform(), name, color, {{0.5f, 0.5f}, {}, {width, length}});
    bar->SetRounded(width * 0.5f);
    bar->raycastTarget = false;
    RectTransform* r = bar->GetComponent<RectTransform>();
    r->pivot = {0.5f, 0.0f};  // turns about its base
    r->anchoredPosition = {0, 0};
    return r;
}

void TopLeft(Transform* hud, MainManager& m) {
    Image* panel = UiBuilder::CreatePanel(hud, "Money Panel", {{0, 1}, {40, -40}, {470, 170}}, 18);
    panel->raycastTarget = false;
    Transform* p = panel->transform();
    Text* money = Label(p, "Drift Money", "$00,000", 48, UiColors::gain, TextAnchor::MiddleLeft, {{0, 1}, {26, -12}, {420, 62}}, true);
    Text* total = Label(p, "Drift Total", "00,000D", 28, Color::white(), TextAnchor::MiddleLeft, {{0, 1}, {26, -76}, {420, 38}});
    Text* bestCaption = Label(p, "Best Caption", "BEST DRIFT", 22, kCream, TextAnchor::MiddleLeft, {{0, 1}, {26, -122}, {200, 30}});
    Text* best = Label(p, "Best Drift", "00,000,000", 22, kCream, TextAnchor::MiddleRight, {{1, 1}, {-26, -122}, {200, 30}}, true);
    auto* bestLabel = panel->gameObject()->AddComponent<BestDriftLabel>();
    bestLabel->manager = &m;
    bestLabel->label = best;
    m.texts.Add(bestCaption, "BEST DRIFT", "EN İYİ DRIFT");

    m.driftTexts.resize(4);
    m.driftTexts[1] = money;
    m.driftTexts[2] = total;
}

void TopCentre(Transform* hud, MainManager& m) {
    // Fuel, small, at the very top; its caption stands to the left on the bar's own centre line,
    // with a gap, well above the drift panel.
    Image* fuelBack = UiBuilder::CreatePanel(hud, "Fuel Bar", {{0.5f, 1}, {0, -24}, {360, 18}}, 9, UiColors::panel);
    Text* fuelCaption = Label(fuelBack->transform(), "Fuel Caption", "FUEL", 22, kCream, TextAnchor::MiddleRight,
                              {{0, 0.5f}, {-14, 0}, {120, 30}}, true);
    fuelCaption->GetComponent<RectTransform>()->pivot = {1, 0.5f};
    m.texts.Add(fuelCaption, "FUEL", "YAKIT");
    fuelBack->raycastTarget = false;
    Image* fuel = UiBuilder::CreateImage(fuelBack->transform(), "Fuel Fill", UiColors::gain, {});
    fuel->GetComponent<RectTransform>()->Stretch(3);
    fuel->type = ImageType::Filled;
    fuel->fillMethod = FillMethod::Horizontal;
    fuel->fillAmount = 1.0f;
    fuel->raycastTarget = false;
    m.fuelShifter = fuel;

    // The running drift: score with its seconds, and the grade title; it pulses about its centre.
    Image* drift = UiBuilder::CreatePanel(hud, "Drift Panel", {{0.5f, 1}, {0, -76}, {640, 170}}, 22);
    drift->raycastTarget = false;
    CentrePivot(drift->GetComponent<RectTransform>());
    Text* score = Label(drift->transform(), "Drift Score", "", 56, Color::white(), TextAnchor::MiddleCenter,
                        {{0.5f, 1}, {0, -14}, {600, 72}}, true);
    Text* title = Label(drift->transform(), "Drift Title", "", 40, UiColors::accent, TextAnchor::MiddleCenter,
                        {{0.5f, 0}, {0, 18}, {600, 56}}, true);
    m.driftTexts[0] = score;
    m.driftTexts[3] = title;
    m.driftPanel = drift->gameObject();
    drift->gameObject()->SetActive(false);

    // Money paid for the drift just cashed in.
    Image* earning = UiBuilder::CreatePanel(hud, "Earning", {{0.5f, 1}, {0, -250}, {300, 84}}, 20);
    earning->raycastTarget = false;
    Label(earning->transform(), "Earning Text", "", 56, UiColors::gain, TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {}, {280, 76}}, true);
    m.earning = earning->gameObject();
    earning->gameObject()->SetActive(false);
}

void TopRight(Transform* hud, MainManager& m, GameObject* pausePanel) {
    Ref<MainManager> mm(&m);
    Ref<GameObject> panel(pausePanel);
    Button* pause = HudButton(hud, "Pause Button", "II", {{1, 1}, {-40, -40}, {110, 110}}, UiColors::panel);
    pause->onClick.AddListener([mm, panel] {
        if (mm) mm->Pause("Pause The Game");
        if (panel) panel->SetActive(true);
    });
    Button* camera = HudButton(hud, "Camera Button", "CAM", {{1, 1}, {-165, -40}, {110, 110}}, UiColors::panel);
    camera->onClick.AddListener([mm] {
        if (mm) mm->GeyKeyInquiry("Camera");
    });
    m.texts.Add(ButtonLabel(camera), "CAM", "KAM");
    Button* photo = HudButton(hud, "Photo Button", "PHOTO", {{1, 1}, {-290, -40}, {110, 110}}, UiColors::panel);
    photo->onClick.AddListener([mm] {
        if (mm) mm->PhotoButton();
    });
    m.texts.Add(ButtonLabel(photo), "PHOTO", "FOTO");
    // The photo button stays so the player can bring the HUD back.
    m.UIElements.emplace_back(photo->GetComponent<Image>());
    m.UIElements.emplace_back(ButtonLabel(photo));
}

void Speedometer(Transform* hud, MainManager& m) {
    const float size = 330.0f;
    Image* dial = UiBuilder::CreateImage(hud, "Speedometer", Color::white(), {{1, 0}, {-40, 420}, {size, size}});
    dial->sprite = SpeedDialTexture();
    dial->raycastTarget = false;
    Transform* d = dial->transform();

    // Revolutions: from -65 at idle to -320 at the red line, on a holder that puts -65 at the
    // dial's zero mark.
    m.RPMNeedle = Needle(d, "RPM Needle", kDialZeroDeg + 65.0f, 105.0f, 12.0f, UiColors::accent);
    m.KMHNeedle = Needle(d, "KMH Needle", kDialZeroDeg, 150.0f, 7.0f, kNeedle);
    Image* hub = UiBuilder::CreateImage(d, "Hub", Color::FromHex("#23272E"), {{0.5f, 0.5f}, {}, {34, 34}});
    hub->sprite = UiTexture::Circle();
    hub->raycastTarget = false;

    // Digits below the hub, the gear letter above it.
    GameObject* digits = UiBuilder::CreateUiObject("Speed KMH", d);
    digits->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -72}, {186, 100});
    for (int i = 0; i < 3; ++i)
        Label(digits->transform(), "Digit " + std::to_string(i), "0", 96, Color::white(), TextAnchor::MiddleCenter,
              {{0.5f, 0.5f}, {-60.0f + 60.0f * static_cast<float>(i), 0}, {62, 100}}, true);
    m.speedKMH = digits;
    Label(d, "Unit", "km/h", 22, kCream, TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, -135}, {120, 28}});
    Image* gearBox = UiBuilder::CreatePanel(d, "Gear Box", {{0.5f, 0.5f}, {0, 68}, {64, 64}}, 12, Color(1, 1, 1, 0.12f));
    gearBox->raycastTarget = false;
    m.gear = Label(gearBox->transform(), "Gear", "N", 40, UiColors::accent, TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {}, {64, 60}}, true);

    // Boost reserve beside the dial.
    Image* back = UiBuilder::CreatePanel(hud, "Boost Bar", {{1, 0}, {-388, 420}, {28, size}}, 14, UiColors::panel);
    back->raycastTarget = false;
    Image* fill = UiBuilder::CreateImage(back->transform(), "Boost Fill", UiColors::accent, {});
    fill->GetComponent<RectTransform>()->Stretch(4);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->raycastTarget = false;
    m.boostShifter = fill;
    Text* caption = Label(hud, "Boost Caption", "BOOST", 22, kCream, TextAnchor::MiddleCenter, {{1, 0}, {-352, 388}, {100, 30}}, true);
    m.texts.Add(caption, "BOOST", "NİTRO");
}

GameObject* PauseMenu(Transform* hud, MainManager& m) {
    Ref<MainManager> mm(&m);
    Image* dim = UiBuilder::CreateImage(hud, "Pause Panel", kDim, {});
    dim->GetComponent<RectTransform>()->Stretch();
    GameObject* root = dim->gameObject();
    // Its own draw layer, over the controls that other builders add after it.
    Canvas* layer = root->AddComponent<Canvas>();
    layer->overrideSorting = true;
    layer->sortingOrder = 30;
    Ref<GameObject> self(root);
    Image* box = UiBuilder::CreatePanel(dim->transform(), "Menu", {{0.5f, 0.5f}, {}, {760, 660}}, 28);
    Text* title = Label(box->transform(), "Title", "PAUSED", 40, Color::white(), TextAnchor::MiddleCenter,
                        {{0.5f, 1}, {0, -40}, {700, 60}}, true);
    m.texts.Add(title, "PAUSED", "DURAKLATILDI");
    struct Entry {
        const char* name;
        const char* english;
        const char* turkish;
        Color color;
    };
    const Entry entries[] = {
        {"Resume Button", "RESUME", "DEVAM ET", UiColors::accent},
        {"Settings Button", "SETTINGS", "AYARLAR", Color::FromHex("#6C7A89")},
        {"Restart Button", "RESTART", "YENİDEN BAŞLA", Color::FromHex("#6C7A89")},
        {"Garage Button", "GARAGE", "GARAJ", Color::FromHex("#6C7A89")},
        {"Exit Button", "EXIT", "ÇIKIŞ", Color::FromHex("#C9694A")},
    };
    // The settings screen opens over the scene in place of this menu, and closing it comes back here.
    SettingsScreen screen = BuildSettingsScreen(hud, *m.gameObject(), m.texts,
                                                {[mm](const std::string& type) { if (mm) mm->ApplyGameSettings(type); },
                                                 [mm](const std::string& chosen) { if (mm) mm->SwitchLanguage(chosen); },
                                                 [self] { if (self) self->SetActive(true); }});
    m.settings = screen.settings;
    Ref<GameObject> settingsScreen = screen.root;
    for (int i = 0; i < 5; ++i) {
        const Entry& e = entries[i];
        Button* b = HudButton(box->transform(), e.name, e.english, {{0.5f, 1}, {0, -130.0f - 100.0f * i}, {520, 84}}, e.color);
        m.texts.Add(ButtonLabel(b), e.english, e.turkish);
        switch (i) {
            case 0:
                b->onClick.AddListener([mm, self] {
                    if (mm) mm->Pause("Play The Game");
                    if (self) self->SetActive(false);
                });
                break;
            case 1:
                b->onClick.AddListener([self, settingsScreen] {
                    if (self) self->SetActive(false);
                    if (settingsScreen) settingsScreen->SetActive(true);
                });
                break;
            case 2:
            case 3: {
                // Leaving: the money is saved, the menu goes and the loading screen covers at
                // once; time runs normally again so the wait is the stated three seconds.
                const char* scene = i == 2 ? "Restart" : "Garage";
                b->onClick.AddListener([mm, self, scene] {
                    if (!mm) return;
                    mm->SaveDatabase();
                    if (self) self->SetActive(false);
                    mm->Pause("Play The Game");
                    mm->LoadedLevel(scene);
                });
                break;
            }
            default:
                b->onClick.AddListener([mm] {
                    if (!mm) return;
                    mm->SaveDatabase();
                    mm->LoadedLevel("Exit");
                });
                break;
        }
    }
    root->SetActive(false);
    return root;
}

// The first drive of a session says what earns money, on a pulsing panel that goes by itself
// (or on a tap); later drives leave the screen clear.
void DriftHint(Transform* hud, MainManager& m) {
    static bool shownThisSession = false;
    if (shownThisSession) return;
    shownThisSession = true;
    GameObject* root = UiBuilder::CreateUiObject("Drift Hint", hud);
    root->GetComponent<RectTransform>()->Stretch();
    Image* panel = UiBuilder::CreatePanel(root->transform(), "Image", {{0.5f, 0.5f}, {0, 170}, {760, 92}}, 20,
                                          Color(0.05f, 0.08f, 0.12f, 0.82f));
    Text* text = UiBuilder::CreateText(panel->transform(), "Text", "", 34, Color::white(), TextAnchor::MiddleCenter,
                                       {{0.5f, 0.5f}, {0, 0}, {740, 84}});
    text->raycastTarget = false;
    m.texts.Add(text, "SLIDE THE REAR OUT TO EARN MONEY", "PARA KAZANMAK İÇİN ARKAYI KAYDIR");
    auto* close = root->AddComponent<CloseImage>();
    close->image = panel->gameObject();
    close->destroyTime = 8.0f;  // the scene is uncovered 2 s after it starts
    close->pulseDuration = 1.0f;
    close->minScale = 0.95f;
    close->maxScale = 1.05f;
    // A tap on the panel puts it away at once.
    Ref<CloseImage> closing = close;
    panel->gameObject()->AddComponent<Button>()->onClick.AddListener([closing] {
        if (CloseImage* c = closing) c->DestroyObject();
    });
}

}  // namespace

void BuildMainHud(Transform* hud, MainManager& m) {
    // The vignette first, so every control draws over it.
    Image* vignette = UiBuilder::CreateImage(hud, "Boost Edge", Color(1, 1, 1, 0), {});
    vignette->GetComponent<RectTransform>()->Stretch();
    vignette->sprite = BoostVignetteTexture();
    vignette->raycastTarget = false;
    m.boostEdge = vignette->gameObject();

    TopLeft(hud, m);
    TopCentre(hud, m);
    Speedometer(hud, m);
    GameObject* pause = PauseMenu(hud, m);
    TopRight(hud, m, pause);
    // Keyboard players get the keys spelled out until the engine runs, on a panel of its own.
    Image* hintPanel = UiBuilder::CreatePanel(hud, "Keyboard Hint Panel", {{0.5f, 0}, {0, 64}, {1400, 68}}, 18);
    hintPanel->raycastTarget = false;
    Text* hint = UiBuilder::CreateText(hud, "Keyboard Hint", "", 30, Color::white(), TextAnchor::MiddleCenter,
                                       {{0.5f, 0}, {0, 70}, {1400, 56}});
    hint->raycastTarget = false;
    KeyboardHint* keys = hint->gameObject()->AddComponent<KeyboardHint>();
    keys->manager = &m;
    keys->label = hint;
    keys->panel = hintPanel;
    DriftHint(hud, m);
    // The menu draws over the buttons that open it.
    pause->transform()->SetAsLastSibling();
    m.pausePanel = pause;
}

}  // namespace dravenna
