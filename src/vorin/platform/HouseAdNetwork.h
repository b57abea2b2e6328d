#pragma once
// Our own ad network: it runs in the game, offline, and serves only the game's own promotions
// (house ads). It keeps the SDK's shape (AdSdk.h): loads answer after a latency, with fill or no
// fill or an error, full-screen ads open a card with a close button that appears after the
// format's delay, rewarded cards count down before the reward, banners are strips at the top and
// bottom. It sends nothing anywhere and records nothing about the player.
//
// The network only keeps what is on screen; the game draws it (it polls card() and the banner
// state every frame), so the cards can promote the game's own cars and places in its languages.
// Behaviour comes from the settings file (HouseAdSettings.h) and can be changed later through the
// public fields (automation scripts, tests).
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/platform/AdSdk.h"

namespace vorin {

class TypeInfo;
class HouseFullScreenAd;
class HouseBanner;

class HouseAdNetwork final : public Component, public AdSdk {
    VORIN_COMPONENT(HouseAdNetwork)
public:
    // Behaviour (defaults from the settings file at creation).
    float fillRate = 1.0f;       // share of loads that deliver an ad
    float loadLatency = 0.5f;    // s from request to answer
    bool failLoads = false;      // loads answer with an error
    bool failShow = false;       // shows answer "failed to show"
    bool failInitialize = false; // the start answers with no status
    bool network = true;         // the network counts as reachable
    float interstitialCloseDelay = 3.0f;  // s before the card's close button appears
    float appOpenCloseDelay = 2.0f;
    float rewardedSeconds = 10.0f;        // the rewarded card's countdown
    int creativeCount = 1;                // how many promotions the game can draw
    // The promotion a personalised request gets (the game chooses it from the player's own play;
    // -1: none). Requests without consent to personalisation never use it.
    int preferredCreative = -1;

    // Counters for tests and the inspector.
    int loadRequests = 0;
    int adsShown = 0;
    bool initialized = false;

    // The persistent network, created on first use (one per world).
    static HouseAdNetwork* Instance();
    static HouseAdNetwork* Existing();  // null when none was made

    // What the full-screen card shows.
    struct Card {
        bool shown = false;
        FullScreenFormat format = FullScreenFormat::Interstitial;
        int creative = 0;
        float shownFor = 0;     // s since it opened (real time)
        float closeDelay = 0;   // s until the close button appears
        float countdown = 0;    // rewarded: s of the countdown (0 for other formats)
        bool rewardEarned = false;
    };
    const Card& card() const { return card_; }
    bool canClose() const;
    // Seconds left on the rewarded countdown (0 when done or not a rewarded card).
    float countdownLeft() const;
    // The card's close button (does nothing until it may be closed) and a tap on its body.
    void CloseCard();
    void ClickCard();

    struct BannerState {
        bool shown = false;
        int creative = 0;
    };
    BannerState banner(AdPosition position) const;
    void ClickBanner(AdPosition position);

    // "Foreground" or "Background": tells the app-state listeners (the window's focus does the same).
    void SimulateAppState(const std::string& state);

    // AdSdk
    void SetEventsOnMainThread(bool) override {}
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    void Initialize(std::function<void(const InitializationStatus*)> done) override;
    bool IsNetworkReachable() const override { return network; }
    void LoadInterstitial(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) override;
    void LoadAppOpen(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) override;
    int SubscribeAppState(std::function<void(AppState)> listener) override;
    void UnsubscribeAppState(int id) override;
    void RaiseAppState(AppState state) override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Reflect(TypeInfo& t);

    // Used by the ad objects.
    void Later(float seconds, std::function<void()> fn);
    void Present(std::shared_ptr<HouseFullScreenAd> ad, std::function<void(const AdReward&)> onReward);
    // Whether a load fills (and which creative), drawn from the network's own generator so the
    // game's random sequence stays its own.
    bool DrawFill(int& creative);
    bool testDevice() const { return testDevice_; }
    std::vector<std::weak_ptr<HouseBanner>>& banners() { return banners_; }

private:
    void Load(FullScreenFormat format, const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done);

    struct Pending {
        float due = 0;
        std::function<void()> fn;
    };
    std::vector<Pending> pending_;
    float clock_ = 0;
    Card card_;
    std::shared_ptr<HouseFullScreenAd> showing_;
    std::function<void(const AdReward&)> onReward_;
    std::vector<std::weak_ptr<HouseBanner>> banners_;
    std::map<int, std::function<void(AppState)>> appStateListeners_;
    int nextListener_ = 1;
    std::minstd_rand rng_{20251};
    bool testDevice_ = false;
    int responseCounter_ = 0;

    friend class HouseFullScreenAd;
    friend class HouseBanner;
};

}  // namespace vorin
