#pragma once
// A self-contained app-open advert: shown when the game comes back to the foreground while the
// loaded ad is less than four hours old. Our trigger for its first load is the game going to the
// background, so the ad is ready for the player's return (the boot-time app-open ad is the ad
// manager's).
#include <memory>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/platform/AdSdk.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class AppOpenAds final : public vorin::Component {
    VORIN_COMPONENT(AppOpenAds)
public:
    std::string appOpenAdID;
    std::shared_ptr<vorin::FullScreenAd> appOpenAd;
    double expireTime = 0;   // s of real time after which the loaded ad is not shown
    bool shouldAdShow = true;  // show the first loaded ad at once
    double clockOffset = 0;  // s added to the clock (tests move time on by hours)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnAppStateChanged(vorin::AppState state);
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool hasAd() const { return appOpenAd != nullptr; }
    static void Reflect(vorin::TypeInfo& t);

private:
    double Now() const;
    int subscription_ = 0;
    bool loadedOnce_ = false;
};

}  // namespace dravenna
