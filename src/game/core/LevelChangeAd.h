#pragma once
// The advert around a scene change, as the scene managers use it: the interstitial shown before
// the change, and the wait until it says the scene may change. The persistent ad manager derives
// from this (its fields keep these names), so the managers need nothing of the ads folder.
#include <functional>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Routine.h"

namespace dravenna {

struct LevelChangeAd {
    bool isInitialized = false;      // the advertising side has started
    bool isInternet = false;         // the network is reachable
    bool isLevelChangeSafe = false;  // no interstitial is on screen; the scene may change
    float adDisplayDuration = 180;   // fuel left, seconds

    virtual void InitializeSDK() = 0;
    virtual void ShowInterstitialAd() = 0;
    virtual void UpdateConsent() = 0;
    virtual void UpdateLanguage() = 0;

    // Before a scene change with a network: starts the advertising side if needed, shows the
    // interstitial and tops the fuel timer up to 120 s. False (nothing shown) when offline.
    bool ShowBeforeLevelChange();

protected:
    LevelChangeAd() = default;
    ~LevelChangeAd() = default;
};

// The advert part of a component (the ad manager), or null.
LevelChangeAd* LevelChangeAdOf(vorin::Component* c);
// The ad manager of the scene (tag "AdManager"), or null.
vorin::Component* FindLevelChangeAd();

// Waits until the advert reports that the scene may change, at most until a timer that grows by
// twice the frame time reaches 10 (about 5 s), then one second more, and calls `then`. An ad
// manager that goes away ends the wait as if it had said yes.
vorin::Routine WaitForLevelChangeAdThen(vorin::Ref<vorin::Component> ads, std::function<void()> then);

}  // namespace dravenna
