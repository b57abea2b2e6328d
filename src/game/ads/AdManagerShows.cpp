/*
 * Shows and hides the ads the manager already holds, and asks for a load when the interstitial or
 * intermediate unit is missing. The banner calls go through two helpers that keep a status flag in
 * step with each strip, so a repeated request changes nothing. Both full-screen entry points share
 * one routine that alternates between two units through lastShown. A rewarded showing pays money
 * into the player's stored balance from the network's callback, not from the call that opens the
 * ad.
 */
#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "vorin/core/Log.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

void ShowStrip(const std::shared_ptr<BannerView>& banner, bool& status, const char* line) {
    // A strip that is missing or already up is left alone, so the log line marks a real change of
    // state and not each request.
    if (!banner || status) return;
    banner->Show();
    status = true;
    Log::Info(line);
}

void HideStrip(const std::shared_ptr<BannerView>& banner, bool& status, const char* line) {
    if (!banner || !status) return;
    banner->Hide();
    status = false;
    Log::Info(line);
}

}  // namespace

void AdManager::DisplayBanner(const std::string& bannerStatus) {
    if (!isInternet) {
        // Offline a banner cannot refresh: whatever was asked, both strips go.
        HideStrip(bannerTop, bannerTopStatus, "Hide top banner ad.");
        HideStrip(bannerBottom, bannerBottomStatus, "Hide bottom banner ad.");
        return;
    }
    // The match is exact and case-sensitive; a string outside these four does nothing.
    if (bannerStatus == "Banner Top Show") ShowStrip(bannerTop, bannerTopStatus, "Show top banner ad.");
    else if (bannerStatus == "Banner Bottom Show") ShowStrip(bannerBottom, bannerBottomStatus, "Show bottom banner ad.");
    else if (bannerStatus == "Banner Top Hide") HideStrip(bannerTop, bannerTopStatus, "Hide top banner ad.");
    else if (bannerStatus == "Banner Bottom Hide") HideStrip(bannerBottom, bannerBottomStatus, "Hide bottom banner ad.");
}

void AdManager::DestroyBanner(const std::string& bannerType) {
    if (bannerType == "topBanner" && bannerTop) {
        Log::Info("Destroying top banner ad.");
        bannerTop->Destroy();
        bannerTop.reset();
    } else if (bannerType == "bottomBanner" && bannerBottom) {
        Log::Info("Destroying bottom banner ad.");
        bannerBottom->Destroy();
        bannerBottom.reset();
    }
}

void AdManager::ShowInterstitialAd() {
    // The two units take turns so that the one just shown has time to load again.
    const bool intermediate = lastShown == LastShownAd::Interstitial;
    // If lastShown is Interstitial, this call takes intermediateAd and leaves lastShown at
    // Intermediate, so the next call takes interstitialAd.
    std::shared_ptr<FullScreenAd>& ad = intermediate ? intermediateAd : interstitialAd;
    const LastShownAd kind = intermediate ? LastShownAd::Intermediate : LastShownAd::Interstitial;
    if (ad && ad->CanShowAd()) {
        ad->Show();
        lastShown = kind;
        Log::Info(intermediate ? "Showing intermediate ad." : "Showing interstitial ad.");
    } else if (ad) {
        isLevelChangeSafe = true;
        // The turn passes on although nothing was shown, so a unit that cannot show does not hold
        // up the other one.
        lastShown = kind;
    } else {
        if (intermediate) LoadIntermediateAd();
        else LoadInterstitialAd();
        Log::Error(intermediate ? "Intermediate ad is not ready yet." : "Interstitial ad is not ready yet.");
        isLevelChangeSafe = true;
        lastShown = kind;
    }
}

void AdManager::ShowIntermediateAd() { ShowInterstitialAd(); }

void AdManager::ShowAppOpenAd() {
    if (appOpenAd && appOpenAd->CanShowAd()) {
        appOpenAd->Show();
        Log::Info("Showing app open ad.");
    } else {
        Log::Error("App open ad is not ready yet.");
    }
}

void AdManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->CanShowAd()) {
        Log::Error("Rewarded ad is not ready yet. Attempting to reload.");
        return;
    }
    Ref<AdManager> self(this);
    // One reward per ad shown, whatever the network calls back: the flag lives with this showing.
    auto paid = std::make_shared<bool>(false);
    rewardedAd->Show([self, paid](const AdReward& reward) {
        if (*paid) return;
        *paid = true;
        // The payout is a fixed 7500: a balance of 2000 becomes 9500 whatever reward.amount says.
        // The network's amount and type are used for the log line alone. The balance is read
        // inside the callback, so money earned or spent while the ad was open is kept.
        const int before = stored::Money();
        PlayerPrefs::SetInt(keys::CashMoney, stored::SaturatingAdd(before, 7500));
        // Earned money is on disk the frame it is earned.
        PlayerPrefs::Save();
        if (AdManager* m = self) ++m->rewardsPaid;
        char amount[32];
        std::snprintf(amount, sizeof amount, "%g", reward.amount);
        Log::Info("User Wins Award: " + std::string(amount) + " " + reward.type + ".");
    });
}

}  // namespace dravenna
