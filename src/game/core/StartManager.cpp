/*
 * Takes the boot scene from the opening bar to the first scene change. Awake reads the stored
 * settings and finds the advert side, Start applies them, and Update runs the bar to 100 and opens
 * the language panel. After that the steps come as calls: LoadedLanguage stores the choice,
 * LoadingOpen leads to the menu, and LoadedLevel leads through an advert or a pause to
 * ChangeLevel, which hands over to Loading. levelName carries the chosen scene across that wait.
 */
#include "game/core/StartManager.h"

#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
#include "game/core/LevelChangeAd.h"
#include "game/core/Loading.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {
// Lets the code below switch panels without checking first whether the scene has them.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void StartManager::Awake() {
    screenDPI = Screen::dpi;
    Application::targetFrameRate = 60;
    shouldRunLoading = true;
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    // A stored 0 means the first-run values are still to be written; LoadedDatabase acts on this
    // flag later.
    shouldLoadDefaults = PlayerPrefs::GetInt(keys::ShouldLoadDefaults) == 0;
    adManager = FindLevelChangeAd();
}

void StartManager::Start() {
    if (!Application::isEditor) {
        // Relies on screenDPI, which Awake has already read.
        ScreenDPI();
        Screen::orientation = ScreenOrientation::LandscapeLeft;
        Screen::autorotateToLandscapeLeft = true;
        Screen::autorotateToLandscapeRight = true;
        Screen::autorotateToPortrait = false;
        Screen::autorotateToPortraitUpsideDown = false;
        // Players get no log output; --verbose keeps it for them and for tests.
        if (!Application::keepLogOn) Log::SetEnabled(false);
    }
    texts.Apply(language);
    if (LevelChangeAd* ads = LevelChangeAdOf(adManager)) {
        ads->UpdateConsent();
        Log::Info("AdManager ID is transferred and checks are performed.");
    }
}

void StartManager::ScreenDPI() {
    // Picks the density to aim for, and the scale is that density over the real one. At 400 dpi
    // the tier is 350 and the scale 0.875; at 160 dpi, 200 / 160 gives 1.25, which is held at 1.
    targetDPI = screenDPI <= 280 ? lowScreenDPI : (screenDPI <= 350 ? midScreenDPI : highScreenDPI);
    // A desktop reports no density (0): keep full resolution rather than dividing by zero.
    QualitySettings::renderScale = screenDPI > 0 ? Mathf::Clamp(targetDPI / screenDPI, 0.2f, 1.0f) : 1.0f;
}

void StartManager::Update() {
    if (!shouldRunLoading) return;
    if (adTimer < 100) {
        // Min stops the timer at exactly 100, so the bar and the percentage never pass full.
        adTimer = Mathf::Min(adTimer + Time::deltaTime() * 20.0f, 100.0f);
        if (loadingText) loadingText->text = "Loading %" + std::to_string(Mathf::RoundToInt(adTimer));
    }
    // A separate test, not an else, so the frame that reaches 100 also opens the language panel.
    // Clearing shouldRunLoading makes this happen once; later frames return at the top.
    if (adTimer >= 100) {
        SetActive(loadingPanel, false);
        SetActive(languagePanel, true);
        shouldRunLoading = false;
        if (loadingText) loadingText->text = "Loading, Please wait!";
        Log::Info("Ads Loaded and Manager Complete. Game Ready.");
    }
}

void StartManager::LoadedLanguage(const std::string& chosen) {
    PlayerPrefs::SetInt(keys::Language, chosen == "English" ? 0 : 1);
    language = chosen == "English" ? "English" : "Turkish";
    texts.Apply(chosen);
}

void StartManager::LoadingOpen() {
    SetActive(loadingPanel, true);
    SetActive(languagePanel, false);
    // Runs before the delay starts, so the first-run values are written by the time the menu
    // opens.
    LoadedDatabase();
    Invoke([this] { LoadingClose(); }, 3.0f, "LoadingClose");
}

void StartManager::LoadedDatabase() {
    if (!shouldLoadDefaults) return;
    WriteFirstRunValues(Screen::width, Screen::height);
}

void StartManager::LoadingClose() {
    SetActive(menuPanel, true);
    SetActive(exitImage, true);
    SetActive(loadingPanel, false);
}

void StartManager::LoadedLevel(const std::string& scene) {
    SetActive(exitImage, false);
    SetActive(menuPanel, false);
    SetActive(loadingPanel, true);
    LevelChangeAd* ads = LevelChangeAdOf(adManager);
    if (ads && ads->ShowBeforeLevelChange()) {
        // Set before the wait begins: the callback captures this object, not the name, and
        // ChangeLevel reads levelName when it finally runs.
        levelName = scene;
        StartCoroutine(WaitForLevelChangeAdThen(adManager, [this] { ChangeLevel(); }));
    } else {
        levelName = scene;
        // With no advert to wait for, the loading panel stays up for three seconds before the
        // change.
        Invoke([this] { ChangeLevel(); }, 3.0f, "ChangeLevel");
    }
}

void StartManager::ChangeLevel() {
    if (LevelChangeAd* ads = LevelChangeAdOf(adManager)) ads->UpdateLanguage();
    AudioListener::pause = true;
    Loading::LoadScene(levelName);
    if (LevelChangeAd* ads = LevelChangeAdOf(adManager)) ads->isLevelChangeSafe = false;
}

void StartManager::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, StartManager, adTimer, levelName, shouldRunLoading, shouldLoadDefaults, language,
                                  screenDPI, targetDPI);
    VORIN_METHODS(t, StartManager, LoadedLanguage, LoadingOpen, LoadedLevel);
}

}  // namespace dravenna
