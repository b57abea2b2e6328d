// The settings screen in the real garage and driving scenes: the first-run choices applied at
// start, one change applied and stored, the stored choices shown again after a reload, damaged
// stored values, the resolution table and both branches of SetResolutionByRatio.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "content/Content.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
#include "game/core/GameSettings.h"
#include "game/core/ResolutionChoice.h"
#include "game/driving/MainManager.h"
#include "game/garage/GarageManager.h"
#include "support/FreshWorld.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderSettings.h"

using namespace vorin;
using namespace dravenna;

namespace {

// Each test gets an empty store in its own directory and engine settings that differ from the
// first-run choices. The engine settings are static and outlive a test, so both SetUp and TearDown
// write them.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("game-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        PlayerPrefs::DeleteAll();
        // Comes before the helpers below load a scene by name.
        RegisterAllContent();
        // Engine state far from every first-run choice, so each applied step shows.
        QualitySettings::level = 0;
        QualitySettings::levelFromCommandLine = false;
        RenderOptions::Get() = RenderOptions{};
        RenderOptions::Get().multisample = 2;
        RenderOptions::Get().renderScale = 1.0f;
        RenderOptions::Get().colorGrading = false;
        RenderOptions::Get().shadows = false;
        AudioListener::volume = 0.1f;
        // Neither 30 nor 60, the two rates the settings can apply in these tests, so a rate left
        // untouched would show.
        Application::targetFrameRate = 12;
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The world ends while the store is still open, and the store is closed before its directory
    // is deleted.
    void TearDown() override {
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
        RenderOptions::Get() = RenderOptions{};
        AudioListener::volume = 1.0f;
        Application::targetFrameRate = -1;
        QualitySettings::level = 2;
        Screen::width = 1280;
        Screen::height = 720;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }
    // Loads the driving scene and runs two frames so that its components have started before a
    // test looks at them. Stored values must be written before this call to take part in the
    // start. Returns null when no object carries the tag, which callers assert on.
    static MainManager* LoadMain() {
        PlayerPrefs::SetInt(keys::LockVehicle(0), 1);
        SceneManager::LoadSceneImmediate("Main");
        Frames(2);
        GameObject* go = GameObject::FindWithTag("Manager");
        return go ? go->GetComponent<MainManager>() : nullptr;
    }
    // The garage counterpart of LoadMain; its manager is found by object name instead of by tag.
    static GarageManager* LoadGarage() {
        PlayerPrefs::SetInt(keys::LockVehicle(0), 1);
        SceneManager::LoadSceneImmediate("Garage");
        Frames(2);
        GameObject* go = GameObject::Find("Garage Manager");
        return go ? go->GetComponent<GarageManager>() : nullptr;
    }

    std::filesystem::path dir_;
};

// The expected engine values differ from those in SetUp, so they can only come from the stored
// choices being applied at scene start.
TEST_F(GameSettingsTest, FirstRunChoicesAreWhatTheDrivingSceneStartsWith) {
    WriteFirstRunValues(2400, 1080);
    MainManager* m = LoadMain();
    ASSERT_NE(m, nullptr);
    GameSettings* s = m->settings;
    ASSERT_NE(s, nullptr);
    // The size comes from the store: the screen itself is 1280 x 720 in this test.
    EXPECT_EQ(s->screenWidth, 2400);
    EXPECT_EQ(s->screenHeight, 1080);
    EXPECT_FLOAT_EQ(s->gameMusic->value(), 0.75f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f);
    ASSERT_FALSE(m->gameCameras.empty());
    for (const Ref<Camera>& c : m->gameCameras) EXPECT_FLOAT_EQ(c->farClipPlane, 750.0f);
    // The fog ends just before the far plane.
    EXPECT_FLOAT_EQ(RenderSettings::Get().fogEndDistance, 750.0f * GameSettings::kFogEndShare);
    EXPECT_EQ(QualitySettings::level, 2);
    EXPECT_EQ(RenderOptions::Get().multisample, 4);
    EXPECT_FLOAT_EQ(RenderOptions::Get().renderScale, 0.7f);  // choice 2 with the scale carrying it
    EXPECT_EQ(m->ControllerChoise, MainManager::ControllerType::Steering);
    EXPECT_TRUE(RenderOptions::Get().colorGrading);
    EXPECT_EQ(Application::targetFrameRate, 60);
    EXPECT_TRUE(RenderOptions::Get().shadows);
    EXPECT_TRUE(m->isInVehicle);
    ASSERT_EQ(m->allBoost.size(), 8u);
    // With manual boost on, the first four objects are active and the last four are not; switching
    // it off swaps the two halves.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m->allBoost[i]->activeSelf(), i < 4) << i;
    // The screen keeps its size: the resolution went into the render scale.
    EXPECT_EQ(Screen::width, 1280);
}

TEST_F(GameSettingsTest, TheGarageAppliesToItsCameraAndMusic) {
    WriteFirstRunValues(1920, 1080);
    // Written after the first-run values, which would otherwise overwrite them, and before the
    // scene reads them.
    PlayerPrefs::SetInt(keys::DrawDistance, 400);
    PlayerPrefs::SetFloat(keys::GameMusic, 0.3f);
    GarageManager* g = LoadGarage();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->settings, nullptr);
    ASSERT_TRUE(g->mainCamera);
    EXPECT_FLOAT_EQ(g->mainCamera->gameObject()->GetComponent<Camera>()->farClipPlane, 400.0f);
    ASSERT_TRUE(g->musicSource);
    EXPECT_FLOAT_EQ(g->musicSource->volume, 0.3f);
    // The garage's own fog (the backdrop) is not the town's: the draw distance leaves it.
    EXPECT_LT(RenderSettings::Get().fogEndDistance, 100.0f);
}

// Works in three stages: each control is set and its effect on the engine checked at once, then
// the store is read directly, and last the other scene is loaded to see that its own controls
// start from the stored values.
TEST_F(GameSettingsTest, EachChangeIsAppliedStoredAndShownAgainAfterAReload) {
    WriteFirstRunValues(1920, 1080);
    MainManager* m = LoadMain();
    ASSERT_NE(m, nullptr);
    GameSettings* s = m->settings;
    ASSERT_NE(s, nullptr);

    // The cameras take the fraction while the store holds a whole number, so after a reload this
    // choice would come back as 750.
    s->drawDistance->SetValue(750.9f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DrawDistance), 750);  // stored whole, truncated
    for (const Ref<Camera>& c : m->gameCameras) EXPECT_FLOAT_EQ(c->farClipPlane, 750.9f);
    // Leaves a value other than the first-run 750, so the garage check at the end cannot pass on a
    // default.
    s->drawDistance->SetValue(300.0f);
    for (const Ref<Camera>& c : m->gameCameras) EXPECT_FLOAT_EQ(c->farClipPlane, 300.0f);

    s->graphics->SetValue(0);
    EXPECT_EQ(QualitySettings::level, 0);
    s->antiAliasing->SetValue(3);
    EXPECT_EQ(RenderOptions::Get().multisample, 8);
    s->resolutions->SetValue(0);
    EXPECT_FLOAT_EQ(RenderOptions::Get().renderScale, 0.25f);
    s->colorCorrection->SetValue(0);
    EXPECT_FALSE(RenderOptions::Get().colorGrading);
    // The switch stands for the lower rate: on gives 30 frames a second, off gives 60.
    s->frameRate->SetIsOn(true);
    EXPECT_EQ(Application::targetFrameRate, 30);
    s->shadows->SetIsOn(false);
    EXPECT_FALSE(RenderOptions::Get().shadows);
    s->controls->SetValue(3);
    EXPECT_EQ(m->ControllerChoise, MainManager::ControllerType::Accelerometer);
    s->manuelBoost->SetIsOn(false);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(m->allBoost[i]->activeSelf(), i >= 4) << i;
    // The figure is used a few lines down, so a missing one must stop the test here.
    ASSERT_TRUE(m->interactionCharacter);
    s->interactions->SetIsOn(false);
    EXPECT_FALSE(m->isInVehicle);
    EXPECT_FALSE(m->interactionCharacter->gameObject()->activeSelf());  // the figure leaves the car at once
    s->gameMusic->SetValue(0.2f);
    s->gameSound->SetValue(0.4f);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);

    // Read before any other scene loads, which shows that the values were stored by the change
    // itself and not on leaving the scene.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Graphics), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::AntiAliasing), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Resolutions), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ColorCorrection), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FrameRate), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Shadows), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Controls), 3);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ManuelBoost), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Interactions), 0);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameMusic), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(keys::GameSound), 0.4f);

    // The garage shows and applies what the driving scene stored.
    GarageManager* g = LoadGarage();
    ASSERT_NE(g, nullptr);
    // A new settings object belonging to the garage. The driving scene's pointers are not used
    // after this load.
    GameSettings* gs = g->settings;
    EXPECT_FLOAT_EQ(gs->drawDistance->value(), 300.0f);
    EXPECT_EQ(gs->graphics->value(), 0);
    EXPECT_EQ(gs->antiAliasing->value(), 3);
    EXPECT_EQ(gs->controls->value(), 3);
    EXPECT_FALSE(gs->shadows->isOn());
    EXPECT_TRUE(gs->frameRate->isOn());
    EXPECT_FALSE(gs->interactions->isOn());
    EXPECT_FALSE(gs->manuelBoost->isOn());
    EXPECT_FLOAT_EQ(gs->gameSound->value(), 0.4f);
    EXPECT_EQ(Application::targetFrameRate, 30);
    EXPECT_FLOAT_EQ(g->mainCamera->gameObject()->GetComponent<Camera>()->farClipPlane, 300.0f);
}

TEST_F(GameSettingsTest, DamagedStoredValuesAreHeldOrKeptAsTheRulesSay) {
    // The functions are plain pointers, so the lambdas in the table capture nothing and get what
    // they check as arguments. The first damages the store before the scene loads, the second
    // looks at the result.
    struct Case {
        const char* name;
        void (*store)();
        void (*check)(GameSettings&, MainManager&);
    };
    const Case cases[] = {
        {"quality 7 reads as the first-run level",
         [] { PlayerPrefs::SetInt(keys::Graphics, 7); },
         [](GameSettings& s, MainManager&) {
             // Both the control and the engine must show the replacement, so the screen does not
             // display one level while another is in use.
             EXPECT_EQ(s.graphics->value(), 2);
             EXPECT_EQ(QualitySettings::level, 2);
         }},
        {"multisampling 9 is stored again but not applied",
         [] { PlayerPrefs::SetInt(keys::AntiAliasing, 9); },
         [](GameSettings&, MainManager&) {
             EXPECT_EQ(RenderOptions::Get().multisample, 2);  // as it was before the scene
             EXPECT_EQ(PlayerPrefs::GetInt(keys::AntiAliasing), 9);
         }},
        {"multisampling -1 likewise",
         [] { PlayerPrefs::SetInt(keys::AntiAliasing, -1); },
         [](GameSettings&, MainManager&) {
             EXPECT_EQ(RenderOptions::Get().multisample, 2);
             EXPECT_EQ(PlayerPrefs::GetInt(keys::AntiAliasing), -1);
         }},
        {"resolution 12 draws at full scale",
         [] { PlayerPrefs::SetInt(keys::Resolutions, 12); },
         [](GameSettings&, MainManager&) {
             EXPECT_FLOAT_EQ(RenderOptions::Get().renderScale, 1.0f);
             // Only the drawing falls back; the stored choice keeps its odd value.
             EXPECT_EQ(PlayerPrefs::GetInt(keys::Resolutions), 12);
         }},
        {"a negative draw distance is held at the nearest",
         [] { PlayerPrefs::SetInt(keys::DrawDistance, -40); },
         [](GameSettings& s, MainManager& m) {
             EXPECT_FLOAT_EQ(s.drawDistance->value(), GameSettings::kMinDrawDistance);
             // A far plane at or below zero would leave the camera without a usable view range.
             for (const Ref<Camera>& c : m.gameCameras) EXPECT_GT(c->farClipPlane, 0.0f);
         }},
        {"a NaN draw distance reads as the first-run one",
         [] { PlayerPrefs::SetFloat(keys::DrawDistance, std::numeric_limits<float>::quiet_NaN()); },
         [](GameSettings&, MainManager& m) {
             for (const Ref<Camera>& c : m.gameCameras) EXPECT_FLOAT_EQ(c->farClipPlane, 750.0f);
             // The replacement is also written back, so the store holds a whole number again after
             // one start.
             EXPECT_EQ(PlayerPrefs::GetInt(keys::DrawDistance), 750);
         }},
        {"a volume of 3.5 is held at full",
         [] { PlayerPrefs::SetFloat(keys::GameSound, 3.5f); },
         [](GameSettings&, MainManager&) { EXPECT_FLOAT_EQ(AudioListener::volume, 1.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so the world and the store are renewed by hand for
        // each case.
        dravenna::testing::FreshWorld();
        PlayerPrefs::DeleteAll();
        // A case with an intact multisampling choice applies 4, and the two multisampling cases
        // expect to find 2 untouched.
        RenderOptions::Get().multisample = 2;
        WriteFirstRunValues(1920, 1080);
        // Must follow the first-run values, which would otherwise replace the damaged one.
        c.store();
        MainManager* m = LoadMain();
        ASSERT_NE(m, nullptr);
        ASSERT_NE(m->settings, nullptr);
        c.check(*m->settings, *m);
    }
}

// Needs neither a scene nor a store, since both functions compute from their arguments alone.
// Choices outside 0 to 4 give 1280 x 720 at full scale.
TEST(ResolutionChoiceTest, TheTableAndTheFitKeepTheNativeRatio) {
    struct Case {
        int choice;
        int width, height;
        float scale;
    };
    for (const Case& c : {Case{0, 640, 360, 0.25f}, Case{1, 854, 480, 0.5f}, Case{2, 1280, 720, 0.7f},
                          Case{3, 1920, 1080, 0.8f}, Case{4, 2560, 1440, 1.0f}, Case{5, 1280, 720, 1.0f},
                          Case{-1, 1280, 720, 1.0f}}) {
        const ResolutionTarget t = ResolutionFor(c.choice);
        EXPECT_EQ(t.width, c.width) << c.choice;
        EXPECT_EQ(t.height, c.height) << c.choice;
        EXPECT_FLOAT_EQ(t.renderScale, c.scale) << c.choice;
    }
    struct Fit {
        int targetWidth, targetHeight;
        float ratio;
        int width, height;
    };
    // 1280 / (2400 / 1080) = 576, under 720: the width holds. On 4:3 1280 wide would be 960 tall,
    // over 720: the height holds and the width is 720 x 4/3 = 960.
    for (const Fit& f : {Fit{1280, 720, 2400.0f / 1080.0f, 1280, 576}, Fit{1280, 720, 16.0f / 9.0f, 1280, 720},
                         Fit{1280, 720, 4.0f / 3.0f, 960, 720}, Fit{854, 480, 2400.0f / 1080.0f, 854, 384}}) {
        // The smaller target follows the same rule: 854 / (2400 / 1080) = 384.3, stored as 384,
        // which is under 480, so the width holds.
        const ScreenSize s = FitToRatio(f.targetWidth, f.targetHeight, f.ratio);
        EXPECT_EQ(s.width, f.width) << f.targetWidth << " at " << f.ratio;
        EXPECT_EQ(s.height, f.height) << f.targetWidth << " at " << f.ratio;
    }
}

// Goes through both ways of carrying a resolution choice: the render scale first, then, with
// useDpiScaling off, the size of the screen itself.
TEST_F(GameSettingsTest, ResolutionByRatioSetsTheScaleOrTheScreen) {
    WriteFirstRunValues(2400, 1080);
    MainManager* m = LoadMain();
    ASSERT_NE(m, nullptr);
    GameSettings* s = m->settings;
    // With the scale carrying the choice the screen keeps its size.
    m->SetResolutionByRatio(854, 480, 2400.0f / 1080.0f, 1);
    EXPECT_FLOAT_EQ(RenderOptions::Get().renderScale, 0.5f);
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 720);
    // Without it choice 2 on the native 2400 x 1080 becomes 1280 x 576.
    s->useDpiScaling = false;
    // Starts from the native size so that the change to 1280 x 576 is visible.
    Screen::width = 2400;
    Screen::height = 1080;
    s->resolutions->SetValue(2);
    // The first-run choice is already 2, so the explicit call makes the result independent of
    // whether SetValue sees a change.
    s->ApplyGameSettings("Resolutions");
    EXPECT_EQ(Screen::width, 1280);
    EXPECT_EQ(Screen::height, 576);
    // A target equal to the current screen changes nothing.
    Screen::width = 1280;
    Screen::height = 720;
    // Fitting 1280 x 720 to this ratio would give a height of 576. The height staying at 720 shows
    // that the equal size is noticed before any fitting takes effect.
    m->SetResolutionByRatio(1280, 720, 2400.0f / 1080.0f, 2);
    EXPECT_EQ(Screen::height, 720);
}

}  // namespace
