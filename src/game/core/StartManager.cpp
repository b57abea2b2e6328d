#include "game/core/StartManager.h"

#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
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
void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void StartManager::Awake() {
    screenDPI = Screen::dpi;
    Application::targetFrameRate = 60;
    shouldRunLoading = true;
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    shouldLoadDefaults = PlayerPrefs::GetInt(keys::ShouldLoadDefaults) == 0;
    if (GameObject* go = GameObject::FindWithTag("AdManager")) adManager = go->GetComponent<AdManager>();
}

void StartManager::Start() {
    if (!Application::isEditor) {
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
    if (adManager) {
        adManager->UpdateConsent();
        Log::Info("AdManager ID is transferred and checks are performed.");
    }
}

void StartManager::ScreenDPI() {
    targetDPI = screenDPI <= 280 ? lowScreenDPI : (screenDPI <= 350 ? midScreenDPI : highScreenDPI);
    // A desktop reports no density (0): keep full resolution rather than dividing by zero.
    QualitySettings::renderScale = screenDPI > 0 ? Mathf::Clamp(targetDPI / screenDPI, 0.2f, 1.0f) : 1.0f;
}

void StartManager::Update() {
    if (!shouldRunLoading) return;
    if (adTimer < 100) {
        adTimer = Mathf::Min(adTimer + Time::deltaTime() * 20.0f, 100.0f);
        if (loadingText) loadingText->text = "Loading %" + std::to_string(Mathf::RoundToInt(adTimer));
    }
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
    if (adManager && adManager->isInternet) {
        if (!adManager->isInitialized) adManager->InitializeSDK();
        adManager->ShowInterstitialAd();
        adManager->adDisplayDuration = 120;
        levelName = scene;
        StartCoroutine(LoadingAsync());
    } else {
        levelName = scene;
        Invoke([this] { ChangeLevel(); }, 3.0f, "ChangeLevel");
    }
}

Routine StartManager::LoadingAsync() {
    // Wait for the advert to report that the scene may change, at most until the timer reaches 10
    // (it grows by twice the frame time), then one second more.
    float timer = 0;
    while (adManager && !adManager->isLevelChangeSafe && timer < 10) {
        timer += Time::deltaTime() * 2.0f;
        co_await NextFrame();
    }
    co_await WaitForSeconds(1.0f);
    ChangeLevel();
}

void StartManager::ChangeLevel() {
    if (adManager) adManager->UpdateLanguage();
    AudioListener::pause = true;
    Loading::LoadScene(levelName);
    if (adManager) adManager->isLevelChangeSafe = false;
}

void StartManager::Reflect(TypeInfo& t) {
    t.Field("adTimer", &StartManager::adTimer);
    t.Field("levelName", &StartManager::levelName);
    t.Field("shouldRunLoading", &StartManager::shouldRunLoading);
    t.Field("shouldLoadDefaults", &StartManager::shouldLoadDefaults);
    t.Field("language", &StartManager::language);
    t.Field("screenDPI", &StartManager::screenDPI);
    t.Field("targetDPI", &StartManager::targetDPI);
    t.Method("LoadedLanguage", &StartManager::LoadedLanguage);
    t.Method("LoadingOpen", &StartManager::LoadingOpen);
    t.Method("LoadedLevel", &StartManager::LoadedLevel);
}

}  // namespace dravenna
