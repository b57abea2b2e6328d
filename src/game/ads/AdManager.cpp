/*
 * Keeps one advertising manager alive across scene changes and takes it from start-up to its first
 * ad loads. Awake claims the shared instance or marks itself a duplicate. UpdateConsent then
 * settles the ad unit ids and starts the network check and the consent step. InitializeSDK has to
 * come after that, because the loads in its callback use those ids and read isInternet.
 * Independently of this chain, Update follows the language setting and runs the fuel panels every
 * frame.
 */
#include "game/ads/AdManager.h"

#include "game/ads/AdProducts.h"
#include "game/ads/GDPRManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/HouseAdSettings.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

// Callers must handle null. A manager that is switched off is refused here but still holds
// adManagerInstance, so another one waking up meanwhile counts as the duplicate.
AdManager* AdManager::InCharge() {
    AdManager* m = adManagerInstance;
    return m && m->gameObject()->activeInHierarchy() ? m : nullptr;
}

void AdManager::Awake() {
    if (adManagerInstance && adManagerInstance.get() != this) {
        // The boot scene made one already; it stays in charge.
        duplicate_ = true;
        // The whole object goes, with any other components on it. duplicate_ is set first so that
        // OnDestroy leaves the shared instance alone.
        Destroy(gameObject());
        return;
    }
    adManagerInstance = this;
    DontDestroyOnLoad(gameObject());
    // References already set on the component win; the lookup and the settings file only fill
    // gaps.
    if (!gdprManager) gdprManager = GetComponent<GDPRManager>();
    if (deviceID.empty()) deviceID = HouseAdSettings::FromSettingsFile().testDeviceId;
}

void AdManager::OnDestroy() {
    if (duplicate_) return;
    for (auto* banner : {&bannerTop, &bannerBottom})
        if (*banner) {
            (*banner)->Destroy();
            banner->reset();
        }
    for (auto* ad : {&interstitialAd, &intermediateAd, &appOpenAd, &rewardedAd})
        if (*ad) {
            (*ad)->Destroy();
            ad->reset();
        }
    if (adManagerInstance.get() == this || !adManagerInstance) adManagerInstance = nullptr;
}

void AdManager::UpdateConsent() {
    // The boot scene asks once per run; a second boot scene (a restart from a script) finds the
    // consent step and the network check already running.
    if (consentStarted_) return;
    consentStarted_ = true;
    // The first tank starts with a full bar: the bar shows adDisplayDuration /
    // fillDisplayDuration, so a start of 120 s reads 1 now and 0.5 once 60 s are left.
    fillDisplayDuration = adDisplayDuration;
    const HouseAdSettings settings = HouseAdSettings::FromSettingsFile();
    // In test mode neither the product list nor the settings file is consulted, so the component's
    // own ids stay. The same happens when no product matches productName.
    if (!testMode) {
        if (const AdProduct* p = FindAdProduct(quillonGames, productName)) {
            appOpenAdID = p->appOpenAdID;
            bannerTopAdID = p->bannerTopAdID;
            bannerBottomAdID = p->bannerBottomAdID;
            interstitialAdID = p->interstitialAdID;
            rewardedAdID = p->rewardedAdID;
            intermediateAdID = p->intermediateAdID;
            appID = p->appID;
            packageID = p->packageID;
            // An account's own ids live in the settings file, never in the code.
            auto take = [&settings](const char* key, std::string& field) {
                // A key missing from the settings leaves the product's id in place. packageID has
                // no such override.
                if (auto it = settings.ids.find(key); it != settings.ids.end()) field = it->second;
            };
            take("unit_app_open", appOpenAdID);
            take("unit_banner_top", bannerTopAdID);
            take("unit_banner_bottom", bannerBottomAdID);
            take("unit_interstitial", interstitialAdID);
            take("unit_intermediate", intermediateAdID);
            take("unit_rewarded", rewardedAdID);
            take("app_id", appID);
        }
    }
    Log::Info(Application::companyName + " and " + productName);
    // Started ahead of the consent step because the SDK's start-up callback reads isInternet to
    // decide whether to load ads.
    StartCoroutine(CheckInternetConnection());
    if (GDPRManager* consent = gdprManager) consent->OnConsentInfoGDRP();
}

Routine AdManager::CheckInternetConnection() {
    for (;;) {
        isInternet = AdSdk::Get().IsNetworkReachable();
        if (isInternet) Log::Info("Internet connection available.");
        else Log::Warning("No internet connection is available.");
        // The wait hands control back to the engine; without it the endless loop would never
        // return. Between passes isInternet keeps its last value.
        co_await WaitForSeconds(60.0f);
    }
}

void AdManager::InitializeSDK() {
    // The answer comes a frame later: a call while it is on its way is a second start as well.
    if (isInitialized || initializeRequested_) {
        Log::Error("AdManager: Mobile Ads SDK has already been initialized.");
        return;
    }
    initializeRequested_ = true;
    AdSdk& sdk = AdSdk::Get();
    // The ad handlers change components and start new loads, so they have to run on the main
    // thread.
    sdk.SetEventsOnMainThread(true);
    // The answer can arrive after this manager is gone, so the callback holds a Ref and checks it
    // instead of using a bare this.
    Ref<AdManager> self(this);
    sdk.Initialize([self](const InitializationStatus* status) {
        AdManager* m = self;
        if (!m) return;
        if (!status) {
            // Clearing the request lets a later call try again. After a success the flag stays set
            // and further calls are refused.
            m->initializeRequested_ = false;
            Log::Error("AdManager: Mobile Ads SDK initialization failed.");
            return;
        }
        // The rewarded ad is not part of this first round; it waits for its own LoadRewardedAd
        // call.
        if (m->isInternet) {
            m->LoadBannerTopAd();
            m->LoadBannerBottomAd();
            m->LoadInterstitialAd();
            m->LoadIntermediateAd();
            m->LoadAppOpenAd();
        }
        m->isInitialized = true;
        Log::Info("AdManager: Mobile Ads SDK initialization completed.");
    });
}

void AdManager::UpdateLanguage() {
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    texts.Apply(language);
}

AdRequest AdManager::Request() const {
    AdRequest request;
    // Consent is read anew for each request, so a changed answer applies from the next load on.
    request.nonPersonalized = !ConsentSdk::Get().PersonalizedAdsAllowed();
    return request;
}

void AdManager::Update() {
    // The settings screen can switch the language in any scene; the panels follow it at once.
    const bool turkish = PlayerPrefs::GetInt(keys::Language) != 0;
    // Comparing first means the labels are rewritten only on a real change. It runs before
    // ManageScreensAds so that the panels' texts use the new language in the same frame.
    if (turkish != (language == "Turkish")) UpdateLanguage();
    ManageScreensAds();
}

void AdManager::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, AdManager, quillonGames, testMode, appOpenAdID, bannerTopAdID, bannerBottomAdID, interstitialAdID,
                 intermediateAdID, rewardedAdID, isInitialized, lastShown, bannerTopHide, bannerBottomHide,
                 bannerTopStatus, bannerBottomStatus, isLevelChangeSafe, productName, deviceID, isInternet, minAdDelay,
                 maxAdDelay, adDisplayDuration, fuelDisplayDuration, fillDisplayDuration, language, appID, packageID,
                 shouldRunAdShow, shouldRunAdPanel, shouldOpenAdShow, rewardsPaid);
    t.Property<AdManager>("hasInterstitial", &AdManager::hasInterstitial);
    t.Property<AdManager>("hasIntermediate", &AdManager::hasIntermediate);
    t.Property<AdManager>("hasRewarded", &AdManager::hasRewarded);
    VORIN_METHODS(t, AdManager, UpdateConsent, InitializeSDK, UpdateLanguage, DisplayBanner, ShowInterstitialAd,
                  ShowIntermediateAd, ShowRewardedAd, LoadRewardedAd, ShowAppOpenAd, LoadAppOpenAd, LoadInterstitialAd,
                  LoadIntermediateAd, LoadBannerTopAd, LoadBannerBottomAd, DestroyBanner, PlayGame, RestartGame);
}

}  // namespace dravenna
