// Where the rain and snow hang: 7.43 m over the car, over the action camera while it films, and
// over the walking body on foot; and the weather's look over the sunny scene.
#include <gtest/gtest.h>

#include "DrivingTestSupport.h"
#include "game/characters/CharacterManager.h"
#include "game/driving/WeatherLook.h"
#include "vorin/render/Camera.h"
#include "vorin/render/RenderSettings.h"

namespace dravenna {
namespace {

using namespace vorin;

class WeatherTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"weather"};
    MainManager* m = nullptr;
    testing::StandInCar car;
    GameObject* rain = nullptr;
    GameObject* snow = nullptr;
    GameObject* action = nullptr;

    void SetUp() override {
        DrivingTest::SetUp();
        World::ConstructionScope scope;
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
        car = testing::AddStandInCar(*m);
        car.root->transform()->SetPosition({12.0f, 0.4f, -30.0f});
        m->spawnedVehicle = car.root;
        rain = GameObject::Create("Rain");
        snow = GameObject::Create("Snow");
        m->weatherEffects = {rain, snow};
        for (int i = 0; i < 4; ++i) m->weatherAudios.emplace_back(GameObject::Create("Sound " + std::to_string(i)));
        m->cameras.resize(5);
        action = GameObject::Create("Action Camera");
        action->transform()->SetPosition({40.0f, 3.0f, 10.0f});
        m->cameras[4] = action->AddComponent<Camera>();
        action->SetActive(false);
    }
};

TEST_F(WeatherTest, RainAndSnowHangOverWhatThePlayerLooksAt) {
    m->currentWeather = MainManager::WeatherType::Mixed;
    Frames(1);
    const Vector3 overCar = car.root->transform()->position() + Vector3{0.0f, 7.43f, 0.0f};
    EXPECT_NEAR(Vector3::Distance(rain->transform()->position(), overCar), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(snow->transform()->position(), overCar), 0.0f, 1e-4f);
    // They follow the car as it drives.
    car.root->transform()->SetPosition({-8.0f, 1.0f, 55.0f});
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(rain->transform()->position(), Vector3{-8.0f, 8.43f, 55.0f}), 0.0f, 1e-4f);

    // While the action camera films, they hang over it instead.
    action->SetActive(true);
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(rain->transform()->position(), Vector3{40.0f, 10.43f, 10.0f}), 0.0f, 1e-4f);
    action->SetActive(false);

    // On foot: over the walking body, not over the car (nor the rig's origin it walked away from).
    GameObject* rig = GameObject::Create("Character");
    rig->transform()->SetPosition({3.0f, 0.0f, 4.0f});
    GameObject* walker = GameObject::Create("Body", rig->transform());
    walker->transform()->SetPosition({9.0f, 0.2f, -6.0f});
    m->character = rig;
    m->characterManager = GameObject::Create("Characters")->AddComponent<CharacterManager>();
    m->characterManager->SetEnabled(false);  // the test places the body itself
    m->characterManager->selectedCharacter = walker->transform();
    m->currentWeather = MainManager::WeatherType::Rainy;
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(rain->transform()->position(), Vector3{9.0f, 7.63f, -6.0f}), 0.0f, 1e-4f);
    EXPECT_FALSE(snow->activeSelf());
}

TEST_F(WeatherTest, SetWeatherFollowsTheTable) {
    struct Case {
        MainManager::WeatherType weather;
        int sound;
        bool rain, snow;
    };
    const Case cases[] = {
        {MainManager::WeatherType::Sunny, 0, false, false}, {MainManager::WeatherType::Rainy, 1, true, false},
        {MainManager::WeatherType::Snowy, 2, false, true},  {MainManager::WeatherType::Canny, 2, false, false},
        {MainManager::WeatherType::Mixed, 3, true, true},
    };
    for (const Case& c : cases) {
        m->currentWeather = c.weather;
        Frames(1);
        SCOPED_TRACE(static_cast<int>(c.weather));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(m->weatherAudios[static_cast<size_t>(i)]->activeSelf(), i == c.sound) << i;
        EXPECT_EQ(rain->activeSelf(), c.rain);
        EXPECT_EQ(snow->activeSelf(), c.snow);
    }
    // With the sound switch off every sound but the named one plays (the call's own rule), and
    // sound 3 brings both effects whatever the flags say.
    m->SetWeather(3, false, false, false, false, false, 7.43f, 7.43f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m->weatherAudios[static_cast<size_t>(i)]->activeSelf(), i != 3) << i;
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_TRUE(snow->activeSelf());
}

TEST_F(WeatherTest, EachWeatherChangesTheLightOverTheSunnyScene) {
    RenderSettings::Reset();
    const RenderSettings sunny = RenderSettings::Get();
    WeatherLook::Look base;
    base.settings = sunny;
    base.sunIntensity = 1.2f;
    auto luma = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
    auto saturation = [](Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); };
    const WeatherLook::Look rainy = WeatherLook::For(1, base);
    EXPECT_LT(luma(rainy.settings.skyTopColor), luma(sunny.skyTopColor));
    EXPECT_LT(saturation(rainy.settings.fogColor), 0.1f);  // grey fog
    EXPECT_LT(rainy.settings.fogEndDistance, sunny.fogEndDistance);
    EXPECT_LT(rainy.sunIntensity, 0.5f * base.sunIntensity);
    EXPECT_GT(rainy.settings.wetness, 0.5f);
    EXPECT_EQ(rainy.settings.snowCover, 0.0f);
    const WeatherLook::Look snowy = WeatherLook::For(2, base);
    EXPECT_GT(snowy.settings.snowCover, 0.5f);
    EXPECT_GT(luma(snowy.settings.ambientGroundColor), luma(sunny.ambientGroundColor));
    EXPECT_GT(WeatherLook::For(3, base).settings.snowCover, 0.5f);
    const WeatherLook::Look storm = WeatherLook::For(4, base);
    EXPECT_LT(luma(storm.settings.skyHorizonColor), luma(rainy.settings.skyHorizonColor));
    EXPECT_LT(storm.sunIntensity, rainy.sunIntensity);
    // Sunny is the scene as built.
    EXPECT_EQ(WeatherLook::For(0, base).settings.skyTopColor, sunny.skyTopColor);
    EXPECT_EQ(WeatherLook::For(0, base).sunIntensity, 1.2f);
}

}  // namespace
}  // namespace dravenna
