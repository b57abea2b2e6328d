/*
 * Keeps a single app-open ad and shows it when the game returns to the foreground. The app-state
 * subscription made in Awake drives it: the first move to the background requests the ad, and a
 * later return shows it if it has not expired. The load callback stores the ad and its expiry time
 * together, and both the foreground handler and ShowAppOpenAd test that time. The callbacks check
 * that the component still exists before touching it.
 */
#include "game/ads/AppOpenAds.h"

#include "vorin/core/Log.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr double kLifetime = 4 * 3600.0;  // an app-open ad is shown for up to four hours after its load
}

// Expiry times and the checks against them must both use this clock. An ad loaded at 100 s expires
// at 14500 s; raising clockOffset by 14400 after the load makes it stale at once.
double AppOpenAds::Now() const { return static_cast<double>(Time::realtimeSinceStartup()) + clockOffset; }

void AppOpenAds::Awake() {
    Ref<AppOpenAds> self(this);
    subscription_ = AdSdk::Get().SubscribeAppState([self](AppState s) {
        if (self) self->OnAppStateChanged(s);
    });
}

void AppOpenAds::OnDestroy() {
    // An id of zero means there is no subscription to remove.
    if (subscription_) AdSdk::Get().UnsubscribeAppState(subscription_);
    subscription_ = 0;
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
}

void AppOpenAds::Start() { Log::Info("AdManager: Mobile Ads SDK initialization completed."); }

void AppOpenAds::OnAppStateChanged(AppState state) {
    Log::Info(std::string("App State changed to : ") + AppStateName(state));
    // The flag is set before the request, so later moves to the background start no load. Further
    // loads come from calling LoadAppOpenAd directly, or from ShowAppOpenAd when no ad is held.
    if (state == AppState::Background && !loadedOnce_) {
        loadedOnce_ = true;
        LoadAppOpenAd();
        return;
    }
    if (state == AppState::Foreground && appOpenAd && Now() < expireTime) ShowAppOpenAd();
}

void AppOpenAds::LoadAppOpenAd() {
    // The old ad goes before the new request, so hasAd stays false until a load succeeds.
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    Log::Info("Loading app open ad.");
    Ref<AppOpenAds> self(this);
    AdSdk::Get().LoadAppOpen(appOpenAdID, AdRequest{}, [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        AppOpenAds* me = self;
        if (!me) return;
        // The error pointer can be null even when there is no ad, hence the substitute text. A
        // failure leaves shouldAdShow as it was, so the first load that succeeds can still show at
        // once.
        if (e || !ad) {
            Log::Error("App open ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Info("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
        me->appOpenAd = ad;
        // This has to be set before the ShowAppOpenAd call below, which refuses an ad whose
        // expireTime has passed; the initial value is 0.
        me->expireTime = me->Now() + kLifetime;
        ad->events.onPaid = [](const AdValue& v) {
            Log::Info("App open ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
        };
        ad->events.onImpressionRecorded = [] { Log::Info("App open ad recorded an impression."); };
        ad->events.onClicked = [] { Log::Info("App open ad was clicked."); };
        ad->events.onFullScreenContentOpened = [] { Log::Info("App open ad full screen content opened."); };
        ad->events.onFullScreenContentClosed = [] { Log::Info("App open ad full screen content closed."); };
        ad->events.onFullScreenContentFailed = [](const AdError& error) {
            Log::Error("App open ad failed to open full screen content with error : " + error.message);
        };
        if (me->shouldAdShow) {
            me->ShowAppOpenAd();
            me->shouldAdShow = false;
        }
    });
}

void AppOpenAds::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->CanShowAd() && Now() < expireTime) {
        appOpenAd->Show();
        Log::Info("Showing app open ad.");
        return;
    }
    if (!appOpenAd) LoadAppOpenAd();
    Log::Error("App open ad is not ready yet.");
}

void AppOpenAds::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, AppOpenAds, appOpenAdID, expireTime, shouldAdShow, clockOffset);
    t.Property<AppOpenAds>("hasAd", &AppOpenAds::hasAd);
    VORIN_METHODS(t, AppOpenAds, ShowAppOpenAd, LoadAppOpenAd);
}

}  // namespace dravenna
