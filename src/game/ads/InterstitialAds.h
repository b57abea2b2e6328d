#pragma once
// A self-contained interstitial: loads on demand, shows when asked, logs its events and loads
// the next one after each showing. It starts nothing of the SDK itself.
#include <memory>
#include <string>

#include "vorin/core/Component.h"
#include "vorin/platform/AdSdk.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class InterstitialAds final : public vorin::Component {
    VORIN_COMPONENT(InterstitialAds)
public:
    std::string interstitialAdID;
    std::shared_ptr<vorin::FullScreenAd> interstitialAd;

    void Start() override;
    void OnDestroy() override;
    void ShowInterstitialAd();
    void LoadInterstitialAd();
    bool hasAd() const { return interstitialAd && interstitialAd->CanShowAd(); }
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
