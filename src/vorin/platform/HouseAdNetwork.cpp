/*
 * Simulates an ad network inside the frame loop. Requests are queued with Later and answered from
 * Update, which also advances the open card's timer, so callbacks for loads and shows arrive after
 * the requesting call has returned. A loaded ad's Show hands it to Present, which fills the single
 * shared card; CloseCard empties it and raises the closed event. Queued answers hold a Ref or weak
 * pointer and check it first, because the network or the ad may be gone by then.
 */
#include "vorin/platform/HouseAdNetwork.h"

#include <algorithm>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/HouseAdObjects.h"
#include "vorin/platform/HouseAdSettings.h"

namespace vorin {

namespace {

Ref<HouseAdNetwork>& Current() {
    static Ref<HouseAdNetwork> current;
    return current;
}

// Calls an event through a copy: a listener may destroy the ad (and with it the listener) while
// it runs, as the closed event's reload does.
template <class F, class... A>
void Fire(const F& f, A&&... args) {
    if (!f) return;
    F copy = f;
    copy(std::forward<A>(args)...);
}

const char* FormatName(FullScreenFormat f) {
    switch (f) {
        case FullScreenFormat::Interstitial: return "interstitial";
        case FullScreenFormat::Rewarded: return "rewarded";
        case FullScreenFormat::AppOpen: return "app-open";
    }
    return "ad";
}

}  // namespace

// --- the network -----------------------------------------------------------------------------------

HouseAdNetwork* HouseAdNetwork::Instance() {
    if (HouseAdNetwork* n = Current().get()) return n;
    GameObject* go = GameObject::Create("House Ad Network");
    DontDestroyOnLoad(go);
    HouseAdNetwork* n = go->AddComponent<HouseAdNetwork>();
    Current() = n;
    return n;
}

HouseAdNetwork* HouseAdNetwork::Existing() { return Current().get(); }

// Copies the settings once, so later changes to the public fields stick. creativeCount and
// preferredCreative are not among them and keep their defaults until other code sets them.
void HouseAdNetwork::Awake() {
    const HouseAdSettings s = HouseAdSettings::FromSettingsFile();
    fillRate = s.fillRate;
    loadLatency = s.loadLatency;
    failLoads = s.failLoads;
    failShow = s.failShow;
    failInitialize = s.failInitialize;
    network = s.network;
    interstitialCloseDelay = s.interstitialCloseDelay;
    appOpenCloseDelay = s.appOpenCloseDelay;
    rewardedSeconds = s.rewardedSeconds;
}

// Requests still queued are dropped, so their callbacks do not run. Current() is left alone if it
// already points to another network.
void HouseAdNetwork::OnDestroy() {
    pending_.clear();
    showing_.reset();
    if (Current().get() == this || !Current()) Current() = nullptr;
}

// The delay counts from clock_, which only Update advances: at clock_ 10 a 0.5 s delay falls due
// at 10.5. Negative delays count as 0, and 0 means the next Update, not an immediate call.
void HouseAdNetwork::Later(float seconds, std::function<void()> fn) {
    pending_.push_back({clock_ + std::max(0.0f, seconds), std::move(fn)});
}

void HouseAdNetwork::Update() {
    // Real time: an advert's timing does not slow down with the game's slow motion.
    const float dt = Time::unscaledDeltaTime();
    clock_ += dt;
    // Answers run in the order they were asked for; an answer may ask for more (they wait for the
    // next frame).
    std::vector<Pending> due;
    // Due entries are moved out before any of them runs, because a callback may call Later and
    // reallocate pending_ during the loop.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= clock_) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& p : due) p.fn();

    // Comes after the answers, so a card opened by one of them already gains this frame's dt.
    if (card_.shown) {
        card_.shownFor += dt;
        if (card_.format == FullScreenFormat::Rewarded && !card_.rewardEarned && card_.shownFor >= card_.countdown) {
            card_.rewardEarned = true;
            if (onReward_) {
                // Moved out before the call: rewardEarned now lets the callback close the card,
                // and CloseCard clears onReward_, which would destroy the function while it runs.
                auto reward = std::move(onReward_);
                onReward_ = nullptr;
                reward(AdReward{1, "Fuel Cash"});
            }
        }
    }
}

// Both numbers are drawn whether or not the load fills, so changing fillRate does not shift the
// sequence. A roll of 0.2 fills at fillRate 0.25, a roll of 0.25 does not. A creativeCount below 1
// is treated as 1, giving creative 0.
bool HouseAdNetwork::DrawFill(int& creative) {
    std::uniform_real_distribution<float> share(0.0f, 1.0f);
    const float roll = share(rng_);
    creative = std::uniform_int_distribution<int>(0, std::max(1, creativeCount) - 1)(rng_);
    return roll < fillRate;
}

void HouseAdNetwork::SetRequestConfiguration(const RequestConfiguration& configuration) {
    testDevice_ = !configuration.testDeviceIds.empty();
}

// A null status reports failure. The status is a local of the queued answer, so the listener must
// copy what it wants to keep. failInitialize is read when the answer runs, not when the start is
// requested.
void HouseAdNetwork::Initialize(std::function<void(const InitializationStatus*)> done) {
    Ref<HouseAdNetwork> self(this);
    Later(0, [self, done = std::move(done)] {
        if (!self) return;
        if (self->failInitialize) {
            done(nullptr);
            return;
        }
        self->initialized = true;
        InitializationStatus status;
        status.adapters.push_back("HouseAds");
        done(&status);
    });
}

// The request is counted at once, but network, failLoads and fillRate are read after the latency,
// so a switch flipped meanwhile affects loads already under way. Personalisation is fixed at the
// request. Exactly one argument of done is non-null, and the error pointer is valid only during
// the call.
void HouseAdNetwork::Load(FullScreenFormat format, const std::string& unitId, const AdRequest& request,
                          FullScreenLoadCallback done) {
    ++loadRequests;
    Ref<HouseAdNetwork> self(this);
    const bool personalized = !request.nonPersonalized;
    Later(loadLatency, [self, format, unitId, personalized, done = std::move(done)] {
        if (!self) return;
        AdError error;
        int creative = 0;
        if (!self->network) {
            error = {2, "Network error: the network is not reachable."};
        } else if (self->failLoads || unitId.empty()) {
            // An empty unit id reports code 1 even when failLoads is set. These failures skip
            // DrawFill and so use up no random numbers.
            error = {unitId.empty() ? 1 : 0, unitId.empty() ? "Invalid request: no ad unit id." : "Internal error."};
        } else if (!self->DrawFill(creative)) {
            error = {3, "No fill."};
        } else {
            // With creativeCount 4, a preferredCreative of 2 replaces the drawn one, while -1 or 4
            // is out of range and leaves it.
            if (personalized && self->preferredCreative >= 0 && self->preferredCreative < self->creativeCount)
                creative = self->preferredCreative;
            ResponseInfo info{"HouseAds", "house-" + std::string(FormatName(format)) + "-" +
                                              std::to_string(++self->responseCounter_)};
            done(std::make_shared<HouseFullScreenAd>(self.get(), format, creative, info), nullptr);
            return;
        }
        done(nullptr, &error);
    });
}

void HouseAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) {
    Load(FullScreenFormat::Interstitial, unitId, request, std::move(done));
}
void HouseAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) {
    Load(FullScreenFormat::Rewarded, unitId, request, std::move(done));
}
void HouseAdNetwork::LoadAppOpen(const std::string& unitId, const AdRequest& request, FullScreenLoadCallback done) {
    Load(FullScreenFormat::AppOpen, unitId, request, std::move(done));
}

// The caller owns the banner; the network holds only a weak pointer, so releasing the last shared
// pointer takes it off the screen. Expired entries are removed here.
std::shared_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdPosition position) {
    auto banner = std::make_shared<HouseBanner>(this, unitId, position);
    banners_.erase(std::remove_if(banners_.begin(), banners_.end(), [](const auto& w) { return w.expired(); }),
                   banners_.end());
    banners_.push_back(banner);
    return banner;
}

// Overwrites the current card without asking, so callers check CanShowAd first. showing_ keeps the
// ad alive while its card is open, even if the game drops its own pointer.
void HouseAdNetwork::Present(std::shared_ptr<HouseFullScreenAd> ad, std::function<void(const AdReward&)> onReward) {
    ++adsShown;
    card_ = Card{};
    card_.shown = true;
    card_.format = ad->format();
    card_.creative = ad->creative();
    card_.closeDelay = ad->format() == FullScreenFormat::AppOpen ? appOpenCloseDelay : interstitialCloseDelay;
    card_.countdown = ad->format() == FullScreenFormat::Rewarded ? rewardedSeconds : 0.0f;
    showing_ = std::move(ad);
    onReward_ = std::move(onReward);
    std::weak_ptr<HouseFullScreenAd> weak = showing_;
    Later(0, [weak] {
        auto a = weak.lock();
        if (!a || a->destroyed()) return;
        Fire(a->events.onFullScreenContentOpened);
        // Tested again after each event, since a listener may have destroyed the ad.
        if (a->destroyed()) return;
        Fire(a->events.onImpressionRecorded);
        // House ads earn nothing: the paid event reports zero.
        if (!a->destroyed()) Fire(a->events.onPaid, AdValue{0, "USD"});
    });
}

// A rewarded card closes only once the reward is earned, whatever its closeDelay. The others wait
// for closeDelay: with 3 s, a card shown for 2.9 s stays.
bool HouseAdNetwork::canClose() const {
    if (!card_.shown) return false;
    if (card_.format == FullScreenFormat::Rewarded) return card_.rewardEarned;
    return card_.shownFor >= card_.closeDelay;
}

float HouseAdNetwork::countdownLeft() const {
    if (!card_.shown || card_.format != FullScreenFormat::Rewarded) return 0;
    return std::max(0.0f, card_.countdown - card_.shownFor);
}

void HouseAdNetwork::CloseCard() {
    if (!canClose()) return;
    // All state is reset before the closed event fires, so its listener finds no card open and can
    // show another ad at once. An ad destroyed while on screen closes without the event.
    card_ = Card{};
    onReward_ = nullptr;
    std::shared_ptr<HouseFullScreenAd> closed = std::move(showing_);
    if (closed && !closed->destroyed()) Fire(closed->events.onFullScreenContentClosed);
}

void HouseAdNetwork::ClickCard() {
    if (card_.shown && showing_ && !showing_->destroyed()) Fire(showing_->events.onClicked);
}

// If several visible banners share a position, the one created first wins. ClickBanner searches
// the same way, so a tap reaches the banner that is reported here.
HouseAdNetwork::BannerState HouseAdNetwork::banner(AdPosition position) const {
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->position() == position && b->onScreen()) return {true, b->creative()};
    return {};
}

void HouseAdNetwork::ClickBanner(AdPosition position) {
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->position() == position && b->onScreen()) {
            Fire(b->events.onClicked);
            return;
        }
}

void HouseAdNetwork::SimulateAppState(const std::string& state) {
    if (state == "Foreground") RaiseAppState(AppState::Foreground);
    else if (state == "Background") RaiseAppState(AppState::Background);
}

void HouseAdNetwork::RaiseAppState(AppState s) {
    // Copied: a listener may unsubscribe while it is told.
    auto listeners = appStateListeners_;
    // The lookup skips a listener that an earlier one has just removed; one added during the round
    // waits for the next change.
    for (auto& [id, fn] : listeners)
        if (appStateListeners_.count(id)) fn(s);
}

// Ids count up from 1 and are not reused, so a stale id cannot remove a newer listener.
int HouseAdNetwork::SubscribeAppState(std::function<void(AppState)> listener) {
    appStateListeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

void HouseAdNetwork::UnsubscribeAppState(int id) { appStateListeners_.erase(id); }

void HouseAdNetwork::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, HouseAdNetwork, fillRate, loadLatency, failLoads, failShow, failInitialize, network,
                 interstitialCloseDelay, appOpenCloseDelay, rewardedSeconds, creativeCount, preferredCreative, loadRequests, adsShown,
                 initialized);
    VORIN_METHODS(t, HouseAdNetwork, CloseCard, ClickCard, SimulateAppState);
}

// --- full-screen ads ---------------------------------------------------------------------------------

HouseFullScreenAd::HouseFullScreenAd(HouseAdNetwork* network, FullScreenFormat format, int creative,
                                     ResponseInfo response)
    : network_(network), format_(format), creative_(creative), response_(std::move(response)) {}

bool HouseFullScreenAd::CanShowAd() const {
    HouseAdNetwork* n = network_.get();
    return n && !used_ && !destroyed_ && !n->card().shown;
}

// Does nothing without a network or after Destroy. A refused show is reported through the failed
// event on a later Update and leaves used_ as it was, so an ad blocked by another card can be
// tried again. The ad must be owned by a shared_ptr, as Present takes shared ownership.
void HouseFullScreenAd::Show(std::function<void(const AdReward&)> onReward) {
    HouseAdNetwork* n = network_.get();
    if (!n || destroyed_) return;
    std::weak_ptr<HouseFullScreenAd> weak = weak_from_this();
    if (!CanShowAd() || n->failShow) {
        // An ad already used reports code 4 even when failShow is set; code 5 remains for an
        // occupied card.
        const AdError error = used_ ? AdError{4, "The ad has already been shown."}
                                    : (n->failShow ? AdError{0, "Internal error: the ad could not be shown."}
                                                   : AdError{5, "Another full-screen ad is showing."});
        n->Later(0, [weak, error] {
            auto a = weak.lock();
            if (a && !a->destroyed()) Fire(a->events.onFullScreenContentFailed, error);
        });
        return;
    }
    used_ = true;
    n->Present(shared_from_this(), std::move(onReward));
}

// Clearing the events also frees whatever the listeners captured. The card, if open, stays until
// it is closed.
void HouseFullScreenAd::Destroy() {
    destroyed_ = true;
    events = AdEvents{};
}

// --- banners -------------------------------------------------------------------------------------

HouseBanner::HouseBanner(HouseAdNetwork* network, std::string unitId, AdPosition position)
    : network_(network), unitId_(std::move(unitId)), position_(position) {}

// The request's contents are ignored, so preferredCreative does not apply to banners. Two calls
// within the latency take generations 1 and 2; the answer to 1 then finds 2 and is dropped, though
// both count in loadRequests. A failed reload leaves the previously loaded banner showing.
void HouseBanner::LoadAd(const AdRequest&) {
    HouseAdNetwork* n = network_.get();
    if (!n || destroyed_) return;
    ++n->loadRequests;
    const int generation = ++loadGeneration_;
    std::weak_ptr<HouseBanner> weak = weak_from_this();
    n->Later(n->loadLatency, [weak, generation] {
        auto b = weak.lock();
        if (!b || b->destroyed_ || generation != b->loadGeneration_) return;
        HouseAdNetwork* net = b->network_.get();
        if (!net) return;
        AdError error;
        int creative = 0;
        if (!net->network) error = {2, "Network error: the network is not reachable."};
        else if (net->failLoads || b->unitId_.empty()) error = {0, "Internal error."};
        else if (!net->DrawFill(creative)) error = {3, "No fill."};
        else {
            b->loaded_ = true;
            b->creative_ = creative;
            b->response_ = {"HouseAds", "house-banner-" + std::to_string(++net->responseCounter_)};
            Fire(b->onBannerAdLoaded);
            // Checked after the loaded event, whose listener may hide or destroy the banner. A
            // banner hidden at this point reports no impression, and a later Show does not make up
            // for it.
            if (b->visible_ && !b->destroyed_) {
                Fire(b->events.onImpressionRecorded);
                if (!b->destroyed_) Fire(b->events.onPaid, AdValue{0, "USD"});
            }
            return;
        }
        Fire(b->onBannerAdLoadFailed, error);
    });
}

void HouseBanner::Destroy() {
    destroyed_ = true;
    events = AdEvents{};
    onBannerAdLoaded = nullptr;
    onBannerAdLoadFailed = nullptr;
}

}  // namespace vorin
