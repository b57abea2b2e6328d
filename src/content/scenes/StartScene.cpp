/*
 * Builds the boot scene and the loading cover, and registers both by name so they are built on
 * demand. The boot scene puts a camera with the menu music, a StartManager and one canvas
 * together; the canvas carries the opening bar, the language choice and the menu as separate
 * panels, of which only the bar begins active. The button handlers mostly call into the
 * StartManager, which gets its pointers to the panels and both wordings of their texts at the end
 * of the build. The loading cover is separate: it fills a root object handed to it and has its own
 * component and text.
 */
#include "content/scenes/StartScene.h"

#include "content/ads/AdManagerObject.h"
#include "content/scenes/TitleArt.h"
#include "content/sounds/GameSounds.h"
#include "game/core/Loading.h"
#include "game/core/OpeningBar.h"
#include "game/core/StartManager.h"
#include "game/diagnostics/InstallDataSender.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/platform/Application.h"
#include "vorin/render/Camera.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/CanvasScaler.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {
using namespace vorin;

namespace {

const Color kCream = Color::FromHex("#F6E3C2");

// Backdrop for both the boot scene and the loading cover. It ignores presses, and it is added
// before the other elements so that they lie over it.
Image* FullScreenArt(Transform* parent) {
    Image* art = UiBuilder::CreateImage(parent, "Picture", Color::white(), {});
    art->GetComponent<RectTransform>()->Stretch();
    art->sprite = TitleArt();
    art->raycastTarget = false;
    return art;
}

// The title block shared by the boot screen's panels.
void Title(Transform* parent, TextTable& texts) {
    UiBuilder::CreateText(parent, "Title", "DRAVENNA", 150, Color::white(), TextAnchor::MiddleCenter,
                          {{0.5f, 1}, {0, -210}, {1400, 180}})
        ->fontStyle = FontStyle::Bold;
    Image* stripe = UiBuilder::CreateImage(parent, "Stripe", UiColors::accent, {{0.5f, 1}, {0, -372}, {520, 8}});
    stripe->raycastTarget = false;
    Text* tag = UiBuilder::CreateText(parent, "Tagline", "DRIVE  ·  DRIFT  ·  TUNE", 34, kCream, TextAnchor::MiddleCenter,
                                      {{0.5f, 1}, {0, -425}, {1200, 60}});
    // Only the tagline goes in the text table; the title above reads the same in both languages.
    texts.Add(tag, "DRIVE  ·  DRIFT  ·  TUNE", "SÜR  ·  DRIFT AT  ·  MODİFİYE ET");
}

// Only offer what this build has: the driving scene may still be missing in early builds.
std::string DriveScene() {
    // The order is the preference: with both scenes registered the answer is "Main", with only the
    // second it is "TestGround". The check runs while the boot scene is being built, so scenes
    // must be registered before that.
    for (const char* s : {"Main", "TestGround"})
        if (SceneManager::Exists(s)) return s;
    // With neither registered the usual name is still returned, so the caller never gets an empty
    // one.
    return "Main";
}

void BuildStart() {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->tag = "MainCamera";
    Camera* cam = camObject->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::FromHex("#22365A");
    camObject->AddComponent<AudioListener>();
    // A relaxed loop under the menus.
    AudioSource* music = camObject->AddComponent<AudioSource>();
    music->clip = GameSounds().menuMusic;
    music->loop = true;
    music->volume = 0.6f;
    // No positional part: the music sounds the same wherever the camera stands.
    music->spatialBlend = 0;

    GameObject* managerObject = GameObject::Create("Start Manager");
    StartManager* manager = managerObject->AddComponent<StartManager>();
    // Every launch opens here, so the launch report goes from here (when a report host is set).
    managerObject->AddComponent<InstallDataSender>();
    // The handlers below run long after this function returns, so they keep a Ref and test it on
    // each click.
    Ref<StartManager> m = manager;

    Canvas* canvas = UiBuilder::CreateCanvas("Canvas");
    UiBuilder::CreateEventSystem();
    Transform* root = canvas->transform();
    FullScreenArt(root);
    Title(root, manager->texts);

    // Opening bar (also the "please wait" panel after the language choice).
    GameObject* loading = UiBuilder::CreateUiObject("Loading Panel", root);
    loading->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateImage(loading->transform(), "Bar Back", UiColors::track, {{0.5f, 0}, {0, 170}, {900, 30}});
    // Same place and size as the track behind it, so the fill covers it exactly. The width stays
    // 900 and only the filled share changes: a fillAmount of 0.5 shows 450 of it.
    Image* fill = UiBuilder::CreateImage(loading->transform(), "Bar Fill", UiColors::accent, {{0.5f, 0}, {0, 170}, {900, 30}});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    Text* loadingText = UiBuilder::CreateText(loading->transform(), "Loading Text", "Loading %0", 36, Color::white(),
                                              TextAnchor::MiddleCenter, {{0.5f, 0}, {0, 235}, {1000, 60}});
    OpeningBar* bar = loading->AddComponent<OpeningBar>();
    bar->manager = manager;
    bar->fill = fill;

    // Language choice, shown on every launch.
    GameObject* language = UiBuilder::CreateUiObject("Language Panel", root);
    language->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -170}, {1000, 330});
    UiBuilder::CreatePanel(language->transform(), "Background", {}, 28)->GetComponent<RectTransform>()->Stretch();
    Text* chooseText = UiBuilder::CreateText(language->transform(), "Caption", "Choose your language", 40, Color::white(),
                                             TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -60}, {900, 70}});
    // Two buttons 380 wide at -215 and 215 span -405 to -25 and 25 to 405, which leaves 50 between
    // them and fits the 1000-wide panel.
    Button* english = UiBuilder::CreateButton(language->transform(), "English", "English", {{0.5f, 0}, {-215, 80}, {380, 110}});
    Button* turkish = UiBuilder::CreateButton(language->transform(), "Turkish", "Türkçe", {{0.5f, 0}, {215, 80}, {380, 110}});
    // The language is handed over before LoadingOpen is called. The argument is a fixed key and
    // not the caption: the button reading "Türkçe" passes "Turkish".
    english->onClick.AddListener([m] { if (m) { m->LoadedLanguage("English"); m->LoadingOpen(); } });
    turkish->onClick.AddListener([m] { if (m) { m->LoadedLanguage("Turkish"); m->LoadingOpen(); } });
    language->SetActive(false);

    // Main menu.
    GameObject* menu = UiBuilder::CreateUiObject("Menu Panel", root);
    menu->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, -170}, {1100, 380});
    UiBuilder::CreatePanel(menu->transform(), "Background", {}, 28)->GetComponent<RectTransform>()->Stretch();
    Text* menuCaption = UiBuilder::CreateText(menu->transform(), "Caption", "Where to?", 40, Color::white(),
                                              TextAnchor::MiddleCenter, {{0.5f, 1}, {0, -60}, {1000, 70}});
    Button* garage = UiBuilder::CreateButton(menu->transform(), "Garage Button", "GARAGE", {{0.5f, 0}, {-250, 95}, {440, 140}},
                                             Color::FromHex("#6C7A89"));
    Button* drive = UiBuilder::CreateButton(menu->transform(), "Drive Button", "DRIVE", {{0.5f, 0}, {250, 95}, {440, 140}});
    // Settled once per build and copied into the handler, since this local is gone by the time of
    // a click.
    std::string driveScene = DriveScene();
    garage->onClick.AddListener([m] { if (m) m->LoadedLevel("Garage"); });
    drive->onClick.AddListener([m, driveScene] { if (m) m->LoadedLevel(driveScene); });
    // Without a registered garage scene the button stays in view but cannot be pressed.
    garage->interactable = SceneManager::Exists("Garage");
    menu->SetActive(false);

    // The way out, shown with the menu.
    Button* exitButton = UiBuilder::CreateButton(root, "Exit Image", "EXIT", {{1, 1}, {-130, -80}, {200, 90}},
                                                 Color::FromHex("#C9694A"));
    exitButton->onClick.AddListener([] { Application::Quit(); });
    // Hidden on its own because it hangs on the canvas root, not on the menu panel; the manager
    // gets it as `exitImage` for showing it with the menu.
    exitButton->gameObject()->SetActive(false);

    // The privacy options, offered once the consent step knows the player has some.
    Button* privacy = UiBuilder::CreateButton(root, "Privacy Button", "PRIVACY", {{0, 1}, {150, -80}, {240, 90}},
                                              Color::FromHex("#6C7A89"));
    CreateAdManagerObject(privacy);

    // The manager was added near the top, but these fields are set only now that the objects
    // exist, so nothing may use them while the scene is still being built.
    manager->menuPanel = menu;
    manager->loadingPanel = loading;
    manager->languagePanel = language;
    manager->exitImage = exitButton->gameObject();
    manager->loadingText = loadingText;

    // Needs a child named "Label" with a Text on each button; the result of the lookup is not
    // tested.
    auto label = [](Button* b) { return b->transform()->Find("Label")->gameObject()->GetComponent<Text>(); };
    // A reference, so the entries land in the manager's own table and not in a copy.
    TextTable& t = manager->texts;
    // The bar's text begins as "Loading %0" and has this wording in the table, as the panel serves
    // for both the opening and the wait after the language choice.
    t.Add(loadingText, "Loading, Please wait!", "Yükleniyor, lütfen bekleyin!");
    t.Add(chooseText, "Choose your language", "Dilinizi seçin");
    t.Add(menuCaption, "Where to?", "Nereye gidiyoruz?");
    t.Add(label(garage), "GARAGE", "GARAJ");
    t.Add(label(drive), "DRIVE", "SÜR");
    t.Add(label(exitButton), "EXIT", "ÇIKIŞ");
    t.Add(label(privacy), "PRIVACY", "GİZLİLİK");
}

// Assembles the canvas by hand on the object the template supplies, where the boot scene uses
// UiBuilder::CreateCanvas. Its order of 100 puts it above, for example, the mission interface at
// 10 and the on-foot controls at 5.
void BuildLoadingLevel(GameObject& root) {
    root.AddComponent<RectTransform>();
    root.AddComponent<CanvasScaler>();
    Canvas* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 100;  // over every scene's own canvases
    canvas->ApplyScreenPlacement();
    Loading* loading = root.AddComponent<Loading>();
    FullScreenArt(root.transform());
    // Added after the picture and before the texts, so it darkens the art but not the words.
    Image* shade = UiBuilder::CreateImage(root.transform(), "Shade", Color(0.06f, 0.08f, 0.1f, 0.55f), {});
    shade->GetComponent<RectTransform>()->Stretch();
    UiBuilder::CreateText(root.transform(), "Title", "DRAVENNA", 110, Color::white(), TextAnchor::MiddleCenter,
                          {{0.5f, 0.5f}, {0, 80}, {1200, 140}})
        ->fontStyle = FontStyle::Bold;
    // Kept in the Loading component, which needs it to change the text; it gets no text table
    // entry here.
    loading->loadingText = UiBuilder::CreateText(root.transform(), "Loading Text", "Loading %0", 40, kCream,
                                                 TextAnchor::MiddleCenter, {{0.5f, 0.5f}, {0, -40}, {900, 60}});
}

}  // namespace

// Hands over the builder without running it. The name "Start" is the key by which the scene is
// asked for.
void RegisterStartScene() { SceneManager::Register("Start", BuildStart); }
void RegisterLoadingLevel() { Templates::Register("LoadingLevel", BuildLoadingLevel); }

}  // namespace dravenna
