#pragma once
// The advertising SDK as the game uses it: full-screen formats (interstitial, rewarded, app-open)
// and banners, each with load, can-show, show, destroy, response info and the events paid,
// impression, clicked, opened, closed and failed; the SDK's start-up; and the app-state notifier.
// Everything is called and calls back on the main thread; no call waits for anything.
//
//   AdSdk::Get().LoadInterstitial(unitId, AdRequest{}, [](std::shared_ptr<FullScreenAd> ad, const AdError* e) {...});
//
// The desktop build installs the house network (HouseAdNetwork.h); tests may install their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorin {

struct AdError {
    int code = 0;
    std::string message;
};

struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

struct AdReward {
    double amount = 0;
    std::string type;
};

// What the network says about the ad it delivered (network name, response id).
struct ResponseInfo {
    std::string adSourceName;
    std::string responseId;
    std::string ToString() const;
};

struct AdRequest {
    // Without consent to personalisation the request asks for non-personalised ads only.
    bool nonPersonalized = true;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// The events every format shares. Set them after the load, before Show.
struct AdEvents {
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenContentOpened;
    std::function<void()> onFullScreenContentClosed;
    std::function<void(const AdError&)> onFullScreenContentFailed;
};

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    AdEvents events;
    virtual FullScreenFormat format() const = 0;
    virtual bool CanShowAd() const = 0;
    // Rewarded ads call `onReward` once when the player has earned it; other formats ignore it.
    virtual void Show(std::function<void(const AdReward&)> onReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

enum class AdPosition { Top, Bottom };

class BannerView {
public:
    virtual ~BannerView() = default;
    AdEvents events;  // onFullScreenContentFailed unused
    std::function<void()> onBannerAdLoaded;
    std::function<void(const AdError&)> onBannerAdLoadFailed;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;
};

enum class AppState { Foreground, Background };
const char* AppStateName(AppState state);
// The window went to the background or came back: tells the installed SDK's app-state listeners.
void NotifyAppState(AppState state);

// The SDK's start-up answer: null status means the start failed.
struct InitializationStatus {
    std::vector<std::string> adapters;
};

using FullScreenLoadCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;

class AdSdk {
public:
    virtual ~AdSdk() = default;
    // The installed SDK (the house network unless a test installed another).
    static AdSdk& Get();
    // Installs `sdk` (null: back to the house network).
    static void Install(std::shared_ptr<AdSdk> sdk);

    virtual void SetEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual void Initialize(std::function<void(const InitializationStatus*)> done) = 0;
    virtual bool IsNetworkReachable() const = 0;

    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) = 0;
    virtual void LoadAppOpen(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) = 0;

    // App-state notifier: foreground and background. Returns an id for Unsubscribe.
    virtual int SubscribeAppState(std::function<void(AppState)> listener) = 0;
    virtual void UnsubscribeAppState(int id) = 0;
    virtual void RaiseAppState(AppState state) = 0;
};

}  // namespace vorin
