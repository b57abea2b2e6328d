#pragma once
// The persistent advertising component, as the scene managers see it: the fields they read and
// the operations they call before a scene change. Scenes without an ad manager (the desktop build
// has no ad network yet) take the managers' no-advert paths.
#include <string>

#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class AdManager : public vorin::Component {
    VORIN_COMPONENT(AdManager)
public:
    bool isInitialized = false;     // the advertising side has started
    bool isInternet = false;        // the network is reachable
    bool isLevelChangeSafe = false; // no interstitial is on screen; the scene may change
    float adDisplayDuration = 180;  // fuel left, seconds
    std::string language;           // "English" or "Turkish"

    void UpdateConsent();
    void InitializeSDK();
    void UpdateLanguage();
    void ShowInterstitialAd();
    // "Banner Top Show", "Banner Bottom Hide", ...: the banner strips.
    void DisplayBanner(const std::string& bannerStatus);
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
