// The driving scene's fuel tank: it empties with playing time, warns for its last five seconds,
// then the refuelling panel holds the car for ten seconds (banners, then an interstitial) and the
// player drives on with a new tank of random size.
#include <cmath>

#include "game/ads/AdManager.h"
#include "game/driving/MainManager.h"
#include "game/core/Loading.h"
#include "game/touch/SteeringWheel.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/ui/Button.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
bool IsActive(const Ref<GameObject>& go) { return go && go->activeSelf(); }
void SetText(const Ref<Text>& t, const std::string& s) {
    if (t && t->text != s) t->text = s;
}
void ShowText(const Ref<Text>& t, bool on) {
    if (t) SetActive(Ref<GameObject>(t->gameObject()), on);
}
// The close button is shown dimmed and ignores taps until the advert has had its turn (a
// button without its image would read as a stray label).
void SetPressable(const Ref<GameObject>& go, bool on) {
    if (!go) return;
    if (Button* b = go->GetComponent<Button>()) b->interactable = on;
    else if (Image* img = go->GetComponent<Image>()) img->SetEnabled(on);
}
bool IsPressable(const Ref<GameObject>& go) {
    if (!go) return true;
    if (Button* b = go->GetComponent<Button>()) return b->interactable;
    Image* img = go->GetComponent<Image>();
    return !img || img->enabled();
}
// "{0:0}": the number rounded to a whole one, halves away from zero.
std::string Whole(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

// The shortest tank that still has a driving phase before its warning.
constexpr int kShortestTank = 11;

}  // namespace

bool AdManager::restartPanelWanted() const { return adDisplayDuration < 5 && !IsActive(advertPanel); }

void AdManager::ManageScreensAds() {
    const bool r = restartPanelWanted();
    const std::string& scene = SceneManager::activeSceneName();
    if (scene != "Start" && scene != "Garage") {
        FindDrivingSceneObjects();
        DisplayInterstitialAds();
        return;
    }
    ShowText(fuelingMessage, false);
    SetActive(advertPanel, false);
    SetActive(restartPanel, r);
    SetText(rescueText, language == "Turkish" ? "BAĞLANTI KESİLDİ, YENİDEN BAŞLATIN!" : "Connection lost, please restart!");
}

void AdManager::FindDrivingSceneObjects() {
    if (!mainManager)
        if (GameObject* go = GameObject::FindWithTag("Manager")) mainManager = go->GetComponent<MainManager>();
    MainManager* m = mainManager;
    if (!m) return;
    if (!loadingScreen) loadingScreen = m->darkPage;
    if (!mainCanvas) mainCanvas = m->canvas;
    if (!pauseScreen) pauseScreen = m->pausePanel;
    if (!fuelingBar) fuelingBar = m->fuelShifter;
    if (!wheelScreen) wheelScreen = m->wheelContent;
}

void AdManager::DisplayInterstitialAds() {
    const bool r = restartPanelWanted();
    // A scene without a tuning panel drives on: a missing one is never open.
    const bool running = mainManager && pauseScreen && loadingScreen && !IsActive(pauseScreen) &&
                         !IsActive(loadingScreen) && !IsActive(wheelScreen);
    // The mission manager's menu (brand flag only) is not part of this build: nothing holds fuel there.
    if (running && isInternet) {
        UpdateFuelingMessageCount();
        ShouldShowInterstitialAd();
        return;
    }
    ShowText(fuelingMessage, false);
    SetActive(advertPanel, false);
    SetActive(restartPanel, r);
    SetText(rescueText, language == "Turkish" ? "BAĞLANTI KESİLDİ, YENİDEN BAŞLATIN!" : "Connection lost, please restart!");
}

void AdManager::UpdateFuelingMessageCount() {
    const float dt = Time::deltaTime();
    float& d = adDisplayDuration;
    if (!IsActive(exitButton) && d > 5) {
        d -= dt;
        if (Image* bar = fuelingBar) bar->fillAmount = fillDisplayDuration > 0 ? Mathf::Clamp01(d / fillDisplayDuration) : 0;
    }
    if (d > 5 && d < 10) {
        ShowText(fuelingMessage, true);
        SetText(fuelingMessage, (language == "Turkish" ? "YAKIT BİTİYOR VE PANEL AÇILIYOR, LÜTFEN BEKLEYİNİZ! "
                                                       : "Fuel is running out and panel opens, please wait! ") +
                                    Whole(d - 5));
    }
    if (d > 0 && d < 5) {
        // The last five units run at half speed: the panel's ten seconds.
        d = Mathf::Max(0.0f, d - 0.5f * dt);
        fuelDisplayDuration = Mathf::Clamp((5 - d) * 25, 0.0f, 100.0f);
        SetActive(advertPanel, true);
        SetActive(restartPanel, false);
        ShowText(fuelingMessage, false);
    }
}

void AdManager::ShouldShowInterstitialAd() {
    if (!mainManager || !fuelingBar || !adLoadingText || !mainCanvas || !exitButton) {
        Log::Error("ShouldShowInterstitialAd: Required UI or Manager references are null.");
        return;
    }
    MainManager* m = mainManager;
    const float d = adDisplayDuration;
    const bool turkish = language == "Turkish";
    if (d > 2 && d <= 5) {
        if (shouldRunAdPanel) {
            isLevelChangeSafe = false;
            AudioListener::pause = true;
            m->ResetControls();
            if (SteeringWheel* wheel = m->steeringWheel) wheel->ResetSteeringAngle();
            m->brake = true;
            m->slowy = false;
            m->isOutOfFuel = true;
            SetActive(mainCanvas, false);
            SetActive(managerMission, false);
            // Shown later, but not pressable until the advert has had its turn.
            SetPressable(exitButton, false);
            shouldRunAdPanel = false;
        }
        DisplayBanner("Banner Top Show");
        DisplayBanner("Banner Bottom Show");
        SetText(adLoadingText, (turkish ? "YAKIT ALINIYOR, LÜTFEN BEKLEYİNİZ. " : "Getting Fuel, please wait. ") +
                                   Whole(fuelDisplayDuration) + "%");
    } else if (d > 1 && d <= 2) {
        DisplayBanner("Banner Top Hide");
        DisplayBanner("Banner Bottom Hide");
        SetText(adLoadingText, (turkish ? "REKLAM YÜKLENİYOR, LÜTFEN BEKLEYİNİZ!. " : "Ad loading, please wait. ") +
                                   Whole(fuelDisplayDuration) + "%");
    } else if (d > 0 && d <= 1) {
        if (shouldRunAdShow) {
            ShowInterstitialAd();
            Ref<AdManager> self(this);
            Invoke([self] { if (self) self->ShowResultInterstitial(); }, 3.0f, "ShowResultInterstitial");
            shouldRunAdShow = false;
        }
        SetActive(exitButton, true);
        SetText(adLoadingText, turkish ? "REKLAM GÖSTERİLİYOR, LÜTFEN BEKLEYİNİZ!" : "AD IS BEING DISPLAYED, PLEASE WAIT!");
    }
}

void AdManager::ShowResultInterstitial() {
    SetPressable(exitButton, true);
    SetText(adLoadingText, language == "Turkish" ? "YAKIT ALINDI, HAYIRLI YOLCULUKLAR!" : "Fuel was taken, happy travel!");
}

namespace {

// A new tank: a whole number of seconds from min to max - 1.
int NewTank(int minAdDelay, int maxAdDelay) {
    int t = Random::Range(minAdDelay, maxAdDelay);
    if (t < kShortestTank) {
        Log::Warning("AdManager: a fuel tank of " + std::to_string(t) + " s is too short; it holds " +
                     std::to_string(kShortestTank) + " s.");
        t = kShortestTank;
    }
    return t;
}

void Refuelled(AdManager& a) {
    a.isLevelChangeSafe = false;
    AudioListener::pause = false;
    if (MainManager* m = a.mainManager) {
        m->brake = false;
        m->isOutOfFuel = false;
    }
    SetActive(a.advertPanel, false);
    SetActive(a.exitButton, false);
    if (Image* bar = a.fuelingBar) bar->fillAmount = 1;
    a.shouldRunAdShow = true;
    a.shouldRunAdPanel = true;
}

}  // namespace

void AdManager::PlayGame() {
    // The close button is pressable only once the advert has had its turn.
    if (!IsPressable(exitButton)) return;
    Refuelled(*this);
    SetActive(mainCanvas, true);
    SetActive(managerMission, true);
    const int t = NewTank(minAdDelay, maxAdDelay);
    fillDisplayDuration = adDisplayDuration = static_cast<float>(t);
}

void AdManager::RestartGame() {
    Refuelled(*this);
    adDisplayDuration = static_cast<float>(NewTank(minAdDelay, maxAdDelay));
    Loading::LoadScene(SceneManager::activeSceneName());
}

}  // namespace dravenna
