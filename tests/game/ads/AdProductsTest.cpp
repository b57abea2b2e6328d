#include <gtest/gtest.h>

#include "game/ads/AdManager.h"
#include "game/ads/AdProducts.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"

using namespace dravenna;

// The product's entry replaces the ad units; an unknown title or test mode keeps the ones set on
// the component.
TEST(AdProducts, TitleChoosesTheUnitsUnlessUnknownOrTestMode) {
    ASSERT_NE(FindAdProduct(false, "Dravenna"), nullptr);
    EXPECT_EQ(FindAdProduct(false, "dravenna"), nullptr);  // exact titles only
    EXPECT_EQ(FindAdProduct(true, "Dravenna"), nullptr);   // the other brand's list
    struct Case {
        const char* product;
        bool testMode;
        const char* interstitial;
    } cases[] = {
        {"Dravenna", false, "house/dravenna/interstitial"},
        {"Nowhere Racer", false, "scene/interstitial"},
        {"Dravenna", true, "scene/interstitial"},
    };
    for (const Case& c : cases) {
        vorin::GameObject* go = vorin::GameObject::Create("AdManager");
        AdManager* m = go->AddComponent<AdManager>();
        m->productName = c.product;
        m->testMode = c.testMode;
        m->interstitialAdID = "scene/interstitial";
        m->rewardedAdID = "scene/rewarded";
        m->UpdateConsent();
        EXPECT_EQ(m->interstitialAdID, c.interstitial) << c.product << " " << c.testMode;
        EXPECT_EQ(m->rewardedAdID == "scene/rewarded", std::string(c.interstitial) == "scene/interstitial");
        vorin::World::Get().DestroyImmediate(go);
    }
}

// A second ad manager (a later scene's) goes with its whole object; the first stays in charge
// (the scripts follow it through the scene changes).
TEST(AdManagerLifetime, ASecondManagerDestroysItself) {
    vorin::GameObject* first = vorin::GameObject::Create("First");
    AdManager* a = first->AddComponent<AdManager>();
    vorin::GameObject* second = vorin::GameObject::Create("Second");
    second->AddComponent<AdManager>();
    vorin::Ref<vorin::GameObject> secondRef(second);
    vorin::World::Get().Frame(1.0f / 60);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(AdManager::adManagerInstance.get(), a);
    vorin::World::Get().DestroyImmediate(first);
    EXPECT_EQ(AdManager::adManagerInstance.get(), nullptr);
}
