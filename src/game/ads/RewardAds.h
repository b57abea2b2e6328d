#pragma once
// Rewarded adverts, at most ten a day: loads and shows them through the persistent ad manager and
// answers with one of five result panels (0 just shown, 1 limit reached, 2 adverts available,
// 3 none ready, 4 no ad manager or no connection). The count and its day live in the player
// database; the first check on a new day of the month starts the count again.
#include <string>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace vorin {
class TypeInfo;
class GameObject;
}

namespace dravenna {

class AdManager;

class RewardAds final : public vorin::Component {
    VORIN_COMPONENT(RewardAds)
public:
    static constexpr int kDailyLimit = 10;

    std::vector<vorin::Ref<vorin::GameObject>> rewardedPanels;  // panels 0 to 4
    std::vector<vorin::Ref<vorin::GameObject>> loadedRewarded;  // 0: the waiting indicator
    vorin::Ref<AdManager> adManager;
    std::vector<bool> statesRewarded = std::vector<bool>(5, false);
    int adWatchCount = 0;
    int todayDate = 0;
    // The day of the month the checks use; 0 reads the system's local date (tests set a day).
    int dayOverride = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // "Loaded Rewarded", "Show Rewarded" or "Check Panels".
    void ShowAndUpdatePanelAds(const std::string& whatSelected);
    bool CanWatchMoreAds() const { return adWatchCount < kDailyLimit; }
    int GetRemainingAdWatches() const { return kDailyLimit - adWatchCount; }
    void SetRewardePanelsActiveState();
    void ResetAdsForTesting();

    static int TodayOfMonth();
    static void Reflect(vorin::TypeInfo& t);

private:
    int Today() const { return dayOverride >= 1 && dayOverride <= 31 ? dayOverride : TodayOfMonth(); }
    void DailyCheck();
    void ResetDaily();
    void ShowPanelNow(int k);
    void ShowPanelLater(int k);
    void FindAdManager();
};

}  // namespace dravenna
