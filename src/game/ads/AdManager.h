#pragma once
// The one persistent advertising component. Made in the boot scene, it survives every scene
// change: it picks the product's ad units, starts the consent step (which has it start the ad
// SDK), loads and shows the formats (top and bottom banners, two interstitial units used in turn,
// rewarded, app-open), checks the network every minute, offers the scene managers the banner
// strings and the interstitial before a scene change, and runs the driving scene's fuel tank and
// refuelling panel.
//
//   AdManager.cpp          lifetime, product choice, consent hand-off, SDK start, network check
//   AdManagerLoads.cpp     loading each format and hooking its events
//   AdManagerShows.cpp     showing interstitials, rewarded and app-open ads; banners
//   AdManagerFuel.cpp      the fuel tank, its warning and the refuelling panel
#include <memory>
#include <string>

#include "game/core/LevelChangeAd.h"
#include "game/core/TextTable.h"
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/platform/AdSdk.h"
#include "vorin/platform/ConsentSdk.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
class GameObject;
}

namespace dravenna {

class MainManager;
class GDPRManager;

class AdManager final : public vorin::Component, public LevelChangeAd {
    VORIN_COMPONENT(AdManager)
public:
    enum class LastShownAd { None = 0, Interstitial = 1, Intermediate = 2 };

    vorin::Ref<MainManager> mainManager;
    vorin::Ref<vorin::Component> missionManager;  // with quillonGames: the mission manager (none yet)
    static inline vorin::Ref<AdManager> adManagerInstance;
    // The manager in charge, the one object tagged "AdManager", found without walking the scene;
    // null when there is none or its object is switched off (as a search by tag would find it).
    static AdManager* InCharge();
    bool quillonGames = false;  // brand flag: which product list, and the mission-aware fuel pause
    bool testMode = false;      // keep the component's (test) ad units; consent asked again every start
    std::string appOpenAdID, bannerTopAdID, bannerBottomAdID, interstitialAdID, intermediateAdID, rewardedAdID;
    std::shared_ptr<vorin::FullScreenAd> appOpenAd;
    std::shared_ptr<vorin::BannerView> bannerTop, bannerBottom;
    std::shared_ptr<vorin::FullScreenAd> interstitialAd, intermediateAd, rewardedAd;
    // isInitialized, isInternet, isLevelChangeSafe and adDisplayDuration: LevelChangeAd.
    LastShownAd lastShown = LastShownAd::None;
    bool bannerTopHide = true, bannerBottomHide = true;      // hide each banner after its first load request
    bool bannerTopStatus = true, bannerBottomStatus = true;  // the banner is considered shown
    std::string productName = "Dravenna";
    std::string deviceID;  // 32 upper-case hexadecimal characters (settings: ads.test_device_id)
    vorin::Ref<GDPRManager> gdprManager;
    vorin::Ref<vorin::Text> rescueText, fuelingMessage, adLoadingText;
    vorin::Ref<vorin::GameObject> advertPanel, restartPanel, canvasPanel, exitButton;
    int minAdDelay = 150, maxAdDelay = 241;  // a refill holds minAdDelay to maxAdDelay - 1 s
    float fuelDisplayDuration = 100;  // refuelling percentage
    float fillDisplayDuration = 180;  // full scale of the fuel bar
    vorin::Ref<vorin::GameObject> loadingScreen, wheelScreen, pauseScreen, mainCanvas, managerMission;
    std::string language = "English";
    std::string appID, packageID;
    vorin::Ref<vorin::Image> fuelingBar;
    bool shouldRunAdShow = true, shouldRunAdPanel = true;
    bool shouldOpenAdShow = true;
    TextTable texts;  // the panels' fixed labels

    // Counted for the inspector and tests: rewards paid into "CashMoney" this run.
    int rewardsPaid = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void UpdateConsent() override;
    void InitializeSDK() override;
    void UpdateLanguage() override;
    void DisplayBanner(const std::string& bannerStatus);
    void ShowInterstitialAd() override;
    void ShowIntermediateAd();
    void ShowRewardedAd();
    void LoadRewardedAd();
    void ShowAppOpenAd();
    void LoadAppOpenAd();
    void LoadInterstitialAd();
    void LoadIntermediateAd();
    void LoadBannerTopAd();
    void LoadBannerBottomAd();
    void ShowBannerTopAd();
    void ShowBannerBottomAd();
    void DestroyBanner(const std::string& bannerType);

    // Fuel and refuelling (every frame, and the panels' buttons).
    void ManageScreensAds();
    void PlayGame();
    void RestartGame();
    void ShowResultInterstitial();

    // Whether a loaded ad of that unit is ready (scripts and tests).
    bool hasInterstitial() const { return interstitialAd && interstitialAd->CanShowAd(); }
    bool hasIntermediate() const { return intermediateAd && intermediateAd->CanShowAd(); }
    bool hasRewarded() const { return rewardedAd && rewardedAd->CanShowAd(); }

    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Routine CheckInternetConnection();
    void DisplayInterstitialAds();
    void UpdateFuelingMessageCount();
    void ShouldShowInterstitialAd();
    void FindDrivingSceneObjects();
    bool restartPanelWanted() const;
    void HookFullScreenEvents(vorin::FullScreenAd& ad, const std::string& name, bool levelChange, bool isIntermediate);
    void HookBannerEvents(vorin::BannerView& banner);
    vorin::AdRequest Request() const;
    bool duplicate_ = false;
    bool consentStarted_ = false;
    bool initializeRequested_ = false;  // a second manager, on its way out
    bool rewardPending_ = false;  // a rewarded ad is on screen and has not paid yet
};

}  // namespace dravenna
