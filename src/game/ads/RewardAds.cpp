/*
 * Limits how many rewarded ads a player can watch in a day and picks the panel that answers each
 * request. ShowAndUpdatePanelAds first starts the count afresh if the day has changed, then loads,
 * shows or reports according to the connection, the ad held by the manager and the watches left.
 * Panels appear at once or after a five-second wait; both routes write the choice into
 * statesRewarded, which SetRewardePanelsActiveState applies. The reward itself is paid by the ad
 * manager.
 */
#include "game/ads/RewardAds.h"

#include <ctime>

#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/StoredValues.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

int RewardAds::TodayOfMonth() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the local struct instead of a static buffer shared with other callers; tm_mday runs
    // from 1 to 31.
    localtime_r(&now, &local);
    return local.tm_mday;
}

void RewardAds::FindAdManager() {
    if (GameObject* go = GameObject::FindWithTag("AdManager")) adManager = go->GetComponent<AdManager>();
}

void RewardAds::Awake() { FindAdManager(); }

void RewardAds::Update() {
    // The lookup by tag repeats each frame until a manager is found, then stops.
    if (!adManager) FindAdManager();
}

void RewardAds::Start() {
    // A count outside 0..10 or a day that is no day of a month is not ours: the day starts again.
    adWatchCount = PlayerPrefs::HasKey(keys::AdWatchCount) ? stored::IntIn(keys::AdWatchCount, -1, 0, kDailyLimit) : 0;
    todayDate = PlayerPrefs::HasKey(keys::Today) ? stored::IntIn(keys::Today, -1, 1, 31) : Today();
    // One bad value discards both, because a count has no meaning without the day it belongs to.
    if (adWatchCount < 0 || todayDate < 0) ResetDaily();
    DailyCheck();
}

void RewardAds::ResetDaily() {
    adWatchCount = 0;
    todayDate = Today();
    PlayerPrefs::SetInt(keys::AdWatchCount, adWatchCount);
    PlayerPrefs::SetInt(keys::Today, todayDate);
    PlayerPrefs::Save();
    Log::Info("Daily ad limit has been reset!");
}

void RewardAds::DailyCheck() {
    if (todayDate != Today()) ResetDaily();
}

void RewardAds::SetRewardePanelsActiveState() {
    // Stops at the end of the shorter list. Each panel it reaches is set on or off, so choosing
    // one also hides the others.
    for (size_t i = 0; i < rewardedPanels.size() && i < statesRewarded.size(); ++i)
        if (GameObject* p = rewardedPanels[i]) p->SetActive(statesRewarded[i]);
    if (!loadedRewarded.empty())
        if (GameObject* w = loadedRewarded[0]) w->SetActive(false);
}

void RewardAds::ShowPanelNow(int k) {
    // k must be 0 to 4, as it is used as an index unchecked. Refilling the list clears the
    // previous choice.
    statesRewarded.assign(5, false);
    statesRewarded[static_cast<size_t>(k)] = true;
    SetRewardePanelsActiveState();
}

void RewardAds::ShowPanelLater(int k) {
    if (!loadedRewarded.empty())
        if (GameObject* w = loadedRewarded[0]) w->SetActive(true);
    statesRewarded.assign(5, false);
    statesRewarded[static_cast<size_t>(k)] = true;
    // A later press overwrites the choice; the pending one still shows what is selected then.
    Ref<RewardAds> self(this);
    Invoke([self] { if (self) self->SetRewardePanelsActiveState(); }, 5.0f, "SetRewardePanelsActiveState");
}

void RewardAds::ShowAndUpdatePanelAds(const std::string& whatSelected) {
    DailyCheck();
    AdManager* ads = adManager;
    if (whatSelected == "Loaded Rewarded") {
        // The last watch is allowed at a count of 9; at 10 the test fails and no ad is loaded.
        if (ads && ads->isInternet && !ads->rewardedAd && adWatchCount <= kDailyLimit - 1) ads->LoadRewardedAd();
    } else if (whatSelected == "Show Rewarded") {
        // The connection is tested before the limit, so an offline player gets panel 4 even with
        // no watches left.
        if (!ads || !ads->isInternet) {
            ShowPanelNow(4);
        } else if (ads->rewardedAd && ads->rewardedAd->CanShowAd() && adWatchCount <= kDailyLimit - 1) {
            ads->ShowRewardedAd();
            // Counted as it is shown, on disk at once: a second tap finds the ad spent.
            ++adWatchCount;
            PlayerPrefs::SetInt(keys::AdWatchCount, adWatchCount);
            PlayerPrefs::Save();
            ShowPanelLater(0);
        } else {
            // A count of 10 gives panel 1; a count of 4 without a ready ad gives panel 3.
            ShowPanelNow(adWatchCount > kDailyLimit - 1 ? 1 : 3);
        }
    } else if (whatSelected == "Check Panels") {
        if (adWatchCount > kDailyLimit - 1) ShowPanelNow(1);
        else ShowPanelLater(2);
    }
}

void RewardAds::ResetAdsForTesting() {
    ResetDaily();
    Log::Info("Ad limits reset for testing! Remaining views: " + std::to_string(GetRemainingAdWatches()));
}

void RewardAds::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, RewardAds, adWatchCount, todayDate, dayOverride);
    t.Property<RewardAds>("remaining", &RewardAds::GetRemainingAdWatches);
    VORIN_METHODS(t, RewardAds, ShowAndUpdatePanelAds, SetRewardePanelsActiveState, ResetAdsForTesting);
}

}  // namespace dravenna
