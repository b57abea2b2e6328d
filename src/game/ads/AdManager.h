#pragma once
// The persistent advertising component, as the scene managers see it: the fields they read and
// the operations they call before a scene change. Scenes without an ad manager (the desktop build
// has no ad network yet) take the managers' no-advert paths.
#include <string>

#include "game/core/LevelChangeAd.h"
#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

// isInitialized, isInternet, isLevelChangeSafe and adDisplayDuration come from LevelChangeAd.
class AdManager final : public vorin::Component, public LevelChangeAd {
    VORIN_COMPONENT(AdManager)
public:
    std::string language;           // "English" or "Turkish"

    void UpdateConsent() override;
    void InitializeSDK() override;
    void UpdateLanguage() override;
    void ShowInterstitialAd() override;
    // "Banner Top Show", "Banner Bottom Hide", ...: the banner strips.
    void DisplayBanner(const std::string& bannerStatus);
    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
