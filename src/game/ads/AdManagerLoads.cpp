/*
 * Requests each ad format from the SDK and wires up its events. A load first destroys the previous
 * ad of that format, then stores and hooks the new one when the SDK's callback delivers it. The
 * two interstitial units form a loop: when one closes or fails to show, its handler requests the
 * next and sets isLevelChangeSafe again. Banners differ in that the view exists at once, so it is
 * hooked before its content is requested.
 */
#include "game/ads/AdManager.h"
#include "vorin/core/Log.h"

namespace dravenna {
using namespace vorin;

namespace {

// The amount is logged as the raw micros count, undivided: 2500000 in USD with an empty end gives
// "Interstitial ad paid 2500000 USD".
std::string Paid(const std::string& name, const AdValue& v, const char* end) {
    return name + " paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + end;
}

// Drops the previous ad of a format before its next load.
void DestroyPrevious(std::shared_ptr<FullScreenAd>& ad) {
    // Does nothing on the first load. Afterwards the pointer is empty, so the matching has...
    // check reports false until the new ad arrives.
    if (ad) {
        ad->Destroy();
        ad.reset();
    }
}

}  // namespace

// The events of a full-screen unit, logged with its name ("Interstitial ad", "App open ad", ...).
// The two interstitial units also tell the scene managers when a level change may go on.
void AdManager::HookFullScreenEvents(FullScreenAd& ad, const std::string& name, bool levelChange, bool isIntermediate) {
    // Events can fire long after hooking, so the handlers that touch the manager go through this
    // Ref and test it first.
    Ref<AdManager> self(this);
    ad.events.onPaid = [name](const AdValue& v) { Log::Info(Paid(name, v, "")); };
    ad.events.onImpressionRecorded = [name] { Log::Info(name + " recorded an impression."); };
    ad.events.onClicked = [name] { Log::Info(name + " was clicked."); };
    ad.events.onFullScreenContentOpened = [self, name, levelChange] {
        Log::Info(name + " full screen content opened.");
        // Scene managers must wait while the ad covers the screen; the closed or failed event
        // lifts this again.
        if (levelChange && self) self->isLevelChangeSafe = false;
    };
    // Shared by the closed and the failed event, so an ad that could not be shown releases the
    // level change just as a finished one does.
    auto after = [self, levelChange, isIntermediate, name](bool rewarded) {
        AdManager* m = self;
        if (!m) return;
        if (levelChange) {
            if (isIntermediate) m->LoadIntermediateAd();
            else m->LoadInterstitialAd();
            // Set once the next load has been requested, without waiting for it to arrive.
            m->isLevelChangeSafe = true;
        }
        // A rewarded ad is used up after one showing and is dropped here without a reload, unlike
        // the interstitial units.
        if (rewarded && m->rewardedAd) {
            m->rewardedAd->Destroy();
            m->rewardedAd.reset();
        }
    };
    // The name is more than a log label: it must match the text LoadRewardedAd passes exactly, or
    // the used ad would not be dropped.
    const bool rewarded = name == "Rewarded ad";
    ad.events.onFullScreenContentClosed = [after, name, rewarded] {
        Log::Info(name + " full screen content closed.");
        after(rewarded);
    };
    ad.events.onFullScreenContentFailed = [after, name, rewarded](const AdError& e) {
        Log::Error(name + " failed to open full screen content with error : " + e.message);
        after(rewarded);
    };
}

void AdManager::HookBannerEvents(BannerView& banner) {
    // The handler is stored in the banner it refers to, so it captures a plain reference; a
    // shared_ptr here would make the banner keep itself alive.
    banner.onBannerAdLoaded = [&banner] {
        Log::Warning("Banner view loaded an ad with response : " + banner.GetResponseInfo().ToString());
    };
    banner.onBannerAdLoadFailed = [](const AdError& e) {
        Log::Error("Banner view failed to load an ad with error : " + e.message);
    };
    banner.events.onPaid = [](const AdValue& v) { Log::Info(Paid("Banner view", v, ".")); };
    banner.events.onImpressionRecorded = [] { Log::Info("Banner view recorded an impression."); };
    banner.events.onClicked = [] { Log::Info("Banner view was clicked."); };
    banner.events.onFullScreenContentOpened = [] { Log::Info("Banner view full screen content opened."); };
    banner.events.onFullScreenContentClosed = [] { Log::Info("Banner view full screen content closed."); };
}

void AdManager::LoadBannerTopAd() {
    // The old view goes before the new one is created, so two banners never share the top position
    // through this manager.
    if (bannerTop) {
        bannerTop->Destroy();
        bannerTop.reset();
    }
    Log::Info("Loading top banner ad.");
    bannerTop = AdSdk::Get().CreateBanner(bannerTopAdID, AdPosition::Top);
    // Hooked before ShowBannerTopAd requests the content, so that no load event is missed.
    HookBannerEvents(*bannerTop);
    ShowBannerTopAd();
}

void AdManager::LoadBannerBottomAd() {
    if (bannerBottom) {
        bannerBottom->Destroy();
        bannerBottom.reset();
    }
    Log::Info("Loading bottom banner ad.");
    bannerBottom = AdSdk::Get().CreateBanner(bannerBottomAdID, AdPosition::Bottom);
    HookBannerEvents(*bannerBottom);
    ShowBannerBottomAd();
}

void AdManager::ShowBannerTopAd() {
    if (!bannerTop) return;
    bannerTop->LoadAd(Request());
    // Works once: the banner requested at start-up is hidden straight away, and DisplayBanner
    // brings it up later, as the refuelling panel does. Reloads skip this step and leave the
    // display state alone.
    if (bannerTopHide) {
        bannerTopHide = false;
        DisplayBanner("Banner Top Hide");
    }
}

void AdManager::ShowBannerBottomAd() {
    if (!bannerBottom) return;
    bannerBottom->LoadAd(Request());
    // The bottom banner has its own flag, so its first hide does not depend on the top one having
    // loaded.
    if (bannerBottomHide) {
        bannerBottomHide = false;
        DisplayBanner("Banner Bottom Hide");
    }
}

void AdManager::LoadAppOpenAd() {
    DestroyPrevious(appOpenAd);
    Log::Info("Loading the App Open ad.");
    Ref<AdManager> self(this);
    AdSdk::Get().LoadAppOpen(appOpenAdID, Request(), [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        AdManager* m = self;
        if (!m) return;
        // Either sign counts as failure, an error or a missing ad; without an error object the log
        // says "no ad". appOpenAd then stays empty.
        if (e || !ad) {
            Log::Error("App open ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Warning("App open ad loaded with response : " + ad->GetResponseInfo().ToString());
        m->appOpenAd = ad;
        m->HookFullScreenEvents(*ad, "App open ad", false, false);
        // Only the first ad that loads shows itself. A failed load returns earlier and leaves the
        // flag set, so the next success still gets its turn. The ad is stored and hooked before it
        // is shown.
        if (m->shouldOpenAdShow) {
            m->ShowAppOpenAd();
            m->shouldOpenAdShow = false;
        }
    });
}

void AdManager::LoadInterstitialAd() {
    DestroyPrevious(interstitialAd);
    Log::Info("Loading the interstitial ad.");
    Ref<AdManager> self(this);
    AdSdk::Get().LoadInterstitial(interstitialAdID, Request(), [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        AdManager* m = self;
        if (!m) return;
        if (e || !ad) {
            Log::Error("Interstitial ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Warning("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
        m->interstitialAd = ad;
        // The flags read level change yes, intermediate no: closing this ad reloads this unit and
        // not the other one.
        m->HookFullScreenEvents(*ad, "Interstitial ad", true, false);
    });
}

void AdManager::LoadIntermediateAd() {
    DestroyPrevious(intermediateAd);
    Log::Info("Loading the intermediate ad.");
    Ref<AdManager> self(this);
    // Same SDK call as the interstitial, with a second unit id. The two are held separately, so
    // one can be ready while the other is still loading.
    AdSdk::Get().LoadInterstitial(intermediateAdID, Request(), [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        AdManager* m = self;
        if (!m) return;
        if (e || !ad) {
            Log::Error("Intermediate ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Warning("Intermediate ad loaded with response : " + ad->GetResponseInfo().ToString());
        m->intermediateAd = ad;
        m->HookFullScreenEvents(*ad, "Intermediate ad", true, true);
    });
}

void AdManager::LoadRewardedAd() {
    DestroyPrevious(rewardedAd);
    Log::Info("Loading the rewarded ad.");
    Ref<AdManager> self(this);
    AdSdk::Get().LoadRewarded(rewardedAdID, Request(), [self](std::shared_ptr<FullScreenAd> ad, const AdError* e) {
        AdManager* m = self;
        if (!m) return;
        if (e || !ad) {
            Log::Error("Rewarded ad failed to load an ad with error : " + (e ? e->message : std::string("no ad")));
            return;
        }
        Log::Warning("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
        m->rewardedAd = ad;
        // Both flags are false, so showing this ad leaves isLevelChangeSafe untouched.
        m->HookFullScreenEvents(*ad, "Rewarded ad", false, false);
    });
}

}  // namespace dravenna
