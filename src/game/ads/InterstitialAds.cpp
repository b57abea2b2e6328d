/*
 * Holds one interstitial at a time and replaces it after use. LoadInterstitialAd requests an ad,
 * and its callback stores the ad and attaches the event handlers; closing the ad, or failing to
 * open it, requests the next one. ShowInterstitialAd shows what is held or, with nothing held,
 * starts a load.
 */
#include "game/ads/InterstitialAds.h"

#include "vorin/core/Log.h"
#include "vorin/core/Ref.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void InterstitialAds::Start() { Log::Info("AdManager: Mobile Ads SDK initialization completed."); }

void InterstitialAds::OnDestroy() {
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

void InterstitialAds::LoadInterstitialAd() {
    // The held ad is destroyed before the request, so hasAd is false until the reply brings a new
    // one.
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    Ref<InterstitialAds> self(this);
    AdSdk::Get().LoadInterstitial(interstitialAdID, AdRequest{}, [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        InterstitialAds* me = self;
        if (!me) return;
        // After a failed load interstitialAd stays null, and nothing here retries by itself: the
        // next ShowInterstitialAd call finds it null and requests again.
        if (e || !ad) {
            Log::Error("Interstitial ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Warning("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
        me->interstitialAd = ad;
        ad->events.onPaid = [](const AdValue& v) {
            Log::Info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
        };
        ad->events.onImpressionRecorded = [] { Log::Info("Interstitial ad recorded an impression."); };
        ad->events.onClicked = [] { Log::Info("Interstitial ad was clicked."); };
        ad->events.onFullScreenContentOpened = [] { Log::Info("Interstitial ad full screen content opened."); };
        ad->events.onFullScreenContentClosed = [self] {
            if (self) self->LoadInterstitialAd();
            Log::Info("Interstitial ad full screen content closed.");
        };
        // An ad that could not open is replaced just like one that was closed, so the next showing
        // does not depend on it.
        ad->events.onFullScreenContentFailed = [self](const AdError& error) {
            if (self) self->LoadInterstitialAd();
            Log::Error("Interstitial ad failed to open full screen content with error : " + error.message);
        };
    });
}

void InterstitialAds::ShowInterstitialAd() {
    if (interstitialAd && interstitialAd->CanShowAd()) {
        interstitialAd->Show();
        Log::Info("Showing interstitial ad.");
        return;
    }
    // The ad requested here is not shown when it arrives; the callback just stores it, so the
    // caller has to ask again.
    if (!interstitialAd) LoadInterstitialAd();
    Log::Error("Interstitial ad is not ready yet.");
}

void InterstitialAds::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, InterstitialAds, interstitialAdID);
    t.Property<InterstitialAds>("hasAd", &InterstitialAds::hasAd);
    VORIN_METHODS(t, InterstitialAds, ShowInterstitialAd);
}

}  // namespace dravenna
