/*
 * Shows an advert before a scene change and delays the change until the advert allows it or time
 * runs out.
 */
#include "game/core/LevelChangeAd.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

bool LevelChangeAd::ShowBeforeLevelChange() {
    if (!isInternet) return false;
    if (!isInitialized) InitializeSDK();
    ShowInterstitialAd();
    adDisplayDuration = 120;
    return true;
}

LevelChangeAd* LevelChangeAdOf(Component* c) { return dynamic_cast<LevelChangeAd*>(c); }

Component* FindLevelChangeAd() {
    GameObject* go = GameObject::FindWithTag("AdManager");
    if (!go) return nullptr;
    // Returns the first component on the tagged object that has the advert part.
    for (Component* c : go->GetComponents<Component>())
        if (LevelChangeAdOf(c)) return c;
    return nullptr;
}

// Both arguments are taken by value because the routine outlives the call that starts it.
Routine WaitForLevelChangeAdThen(Ref<Component> ads, std::function<void()> then) {
    float timer = 0;
    while (timer < 10) {
        // Looked up anew each frame, since the manager may disappear between frames.
        LevelChangeAd* ad = LevelChangeAdOf(ads.get());
        if (!ad || ad->isLevelChangeSafe) break;
        timer += Time::deltaTime() * 2.0f;
        co_await NextFrame();
    }
    co_await WaitForSeconds(1.0f);
    then();
}

}  // namespace dravenna
