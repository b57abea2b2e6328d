// The tuning panel and the language switch in the real driving scene: the wheel's range cycle,
// engine sound pairs, a preset chosen from the dropdown moving the aid widgets, the panel's aids
// written to the car, and every text of the scene changing language at once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Content.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/FirstRun.h"
#include "game/core/GameSettings.h"
#include "game/driving/MainManager.h"
#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/PlayerPrefs.h"

using namespace vorin;
using namespace dravenna;

namespace {

// Loads the real "Main" scene for each test, on an emptied player store, and keeps the manager and
// its car at hand. Tests move the panel's widgets or call the manager, then read the car, the
// labels or the store.
class TuningPanelTest : public ::testing::Test {
protected:
    // The order matters: the store must be open and empty before the first-run values go in, and
    // those values and the registered content must be there before the scene loads. A failed
    // ASSERT here makes the framework skip the test body, so the tests can use m and car without
    // checking them again.
    void SetUp() override {
        Time::Reset();
        dir_ = std::filesystem::temp_directory_path() / ("tuning-panel-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(PlayerPrefs::Open(dir_ / "player.db"));
        // The folder is not cleared beforehand, so this drops values an earlier run with the same
        // process id may have left.
        PlayerPrefs::DeleteAll();
        RegisterAllContent();
        WriteFirstRunValues(1920, 1080);
        SceneManager::LoadSceneImmediate("Main");
        // A few frames let the scene start up before the manager's vehicle is read below.
        Frames(3);
        GameObject* go = GameObject::FindWithTag("Manager");
        ASSERT_NE(go, nullptr);
        m = go->GetComponent<MainManager>();
        ASSERT_NE(m, nullptr);
        car = m->vehicle;
        ASSERT_NE(car, nullptr);
        // The loops over the aids index the toggles from 0 to 4 and rely on this size.
        ASSERT_EQ(m->wheelSystemToggle.size(), 5u);
    }
    // The world ends while the store is still open, and the folder is deleted only after the store
    // has closed.
    void TearDown() override {
        dravenna::testing::EndWorld();
        PlayerPrefs::Close();
        std::filesystem::remove_all(dir_);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(1.0f / 60.0f);
    }

    // Both pointers belong to the loaded scene and dangle once TearDown has ended the world.
    MainManager* m = nullptr;
    VehicleController* car = nullptr;
    std::filesystem::path dir_;
};

TEST_F(TuningPanelTest, TheWheelRangeStepsByThirtyAndStartsAgainPast550) {
    SteeringWheel* wheel = m->steeringWheel;
    ASSERT_NE(wheel, nullptr);
    struct Case {
        float from, to;
    };
    // The step is added before the limit is checked: 520 + 30 = 550 is still allowed, while 540 +
    // 30 = 570 and 550 + 30 = 580 are past it and go back to 150.
    for (const Case& c : {Case{540, 150}, Case{520, 550}, Case{150, 180}, Case{550, 150}}) {
        wheel->steeringWheelMaximumsteerAngle = c.from;
        m->SetSteeringAngle();
        EXPECT_FLOAT_EQ(wheel->steeringWheelMaximumsteerAngle, c.to) << c.from;
    }
    wheel->steeringWheelMaximumsteerAngle = 150;
    m->SetSteeringAngle();
    EXPECT_EQ(m->steeringAngle->text, "+ Steering Angle : 180°+");
    // Changing language rebuilds the label around the current angle, so 180 stays and only the
    // words differ.
    m->SwitchLanguage("Turkish");
    EXPECT_EQ(m->steeringAngle->text, "+ Direksiyon Açısı : 180°+");
}

TEST_F(TuningPanelTest, AnEngineSoundWithoutAPairChangesNothing) {
    ASSERT_GE(m->lowEngineClips.size(), 5u);
    ASSERT_NE(car->engineSoundHigh, nullptr);
    // Five pairs, and a dropdown that offers nine.
    m->lowEngineClips.resize(5);
    m->highEngineClips.resize(5);
    m->engineDropdown->ClearOptions();
    m->engineDropdown->AddOptions({"0", "1", "2", "3", "4", "5", "6", "7", "8"});
    const AudioClipPtr before = car->engineSoundHigh->clip;
    // Entry 8 exists in the dropdown but not among the five pairs, so the handler has to leave the
    // clip alone rather than index past the lists.
    m->engineDropdown->SetValue(8);
    EXPECT_EQ(car->engineSoundHigh->clip, before);
    // The counter-check: a valid entry does change both clips, so the unchanged clip above is not
    // just a dropdown with no handler attached.
    m->engineDropdown->SetValue(3);
    EXPECT_EQ(car->engineSoundHigh->clip, m->highEngineClips[3]);
    EXPECT_EQ(car->engineSoundLow->clip, m->lowEngineClips[3]);
    // The pairs are distinct sounds.
    for (size_t i = 0; i < 5; ++i)
        for (size_t j = i + 1; j < 5; ++j) EXPECT_NE(m->highEngineClips[i], m->highEngineClips[j]);
}

TEST_F(TuningPanelTest, ADriftPresetFromTheDropdownMovesTheAidWidgetsToItsValues) {
    // Widgets away from anything a preset sets.
    for (int i = 0; i < 5; ++i) {
        // Set without notifying, so these odd values stay in the widgets and don't reach the car.
        m->wheelSystemSlider[static_cast<size_t>(i)]->SetValueWithoutNotify(0.33f);
        m->wheelSystemToggle[static_cast<size_t>(i)]->SetIsOnWithoutNotify(false);
    }
    m->controllerDropdown->SetValue(static_cast<int>(VehicleController::ControllerType::Drift));
    EXPECT_EQ(car->controllerType, VehicleController::ControllerType::Drift);
    Frames(2);  // the car applies the preset in its frame and calls the panel back
    // Both arrays follow the panel's index order: 0 anti-lock brake, 1 stability, 2 steer helper,
    // 3 traction helper, 4 drift helper.
    const bool switches[] = {car->setAntiLockBrake, car->setElectronicStability, car->setSteerHelper,
                             car->setTractionHelper, car->setDriftHelper};
    const float strengths[] = {car->antiLockBrake, car->electronicStability, car->steerHelper, car->tractionHelper,
                               car->driftHelper};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m->wheelSystemToggle[i]->isOn(), switches[i]) << i;
        EXPECT_FLOAT_EQ(m->wheelSystemSlider[i]->value(), strengths[i]) << i;
    }
    // The loop only shows that panel and car agree. This switch was set to off above, so finding
    // it on proves the preset really arrived.
    EXPECT_TRUE(m->wheelSystemToggle[4]->isOn());  // the drift preset's drift helper, too
    EXPECT_EQ(m->wheelSystemValue[4]->text, FormatNumber(car->driftHelper, "0.0"));
    EXPECT_NE(m->wheelSystemSlider[4]->value(), 0.33f);
}

TEST_F(TuningPanelTest, TransferWritesEveryStrengthAlsoWithEverySwitchOff) {
    for (size_t i = 0; i < 5; ++i) {
        m->wheelSystemToggle[i]->SetIsOnWithoutNotify(false);
        // Gives 0.2, 0.3, 0.4, 0.5 and 0.6: a different strength per aid, so two swapped indexes
        // would show up below.
        m->wheelSystemSlider[i]->SetValueWithoutNotify(0.1f * static_cast<float>(i + 2));
    }
    // The widgets were set silently, so this call is what carries their values to the car.
    // Strengths are written even though every switch is off.
    m->WheelSystem("transferData");
    EXPECT_FALSE(car->setAntiLockBrake || car->setElectronicStability || car->setSteerHelper || car->setTractionHelper ||
                 car->setDriftHelper);
    EXPECT_FLOAT_EQ(car->antiLockBrake, 0.2f);
    EXPECT_FLOAT_EQ(car->electronicStability, 0.3f);
    EXPECT_FLOAT_EQ(car->steerHelper, 0.4f);
    EXPECT_FLOAT_EQ(car->tractionHelper, 0.5f);
    EXPECT_FLOAT_EQ(car->driftHelper, 0.6f);
    EXPECT_EQ(m->wheelSystemValue[3]->text, "0.5");
    // A tap on a switch goes to the car through the same path.
    m->wheelSystemToggle[0]->SetIsOn(true);
    EXPECT_TRUE(car->setAntiLockBrake);
    // Valid aids are 0 to 4. The strength 9.0 matches no value in use, and the last aid is read
    // afterwards to show it still holds 0.6.
    m->SetWheelSystemValue(7, true, 9.0f);  // no such aid: nothing
    m->WheelSystem("unknown");
    EXPECT_FLOAT_EQ(car->driftHelper, 0.6f);
}

TEST_F(TuningPanelTest, SwitchingLanguageChangesEveryTextOfTheSceneAtOnce) {
    ASSERT_FALSE(m->texts.languageText.empty());
    m->cameraText->SetEnabled(true);
    m->cameraText->text = "Photo Camera";
    m->UpdateLanguage("Camera");
    EXPECT_EQ(m->cameraText->text, "Photograph Camera");
    // The score picks the wording of the fourth drift text: 12500 gives the "GREAT DRIFT!" grade,
    // and the Turkish check below expects the same grade translated.
    m->driftScore = 12500;
    m->UpdateLanguage("Drift");
    EXPECT_EQ(m->driftTexts[3]->text, "GREAT DRIFT!");
    GameSettings* s = m->settings;
    ASSERT_NE(s, nullptr);
    // A copy, not a reference, because the switch to Turkish overwrites the option's text and the
    // original is needed for the comparison at the end.
    const std::string englishQuality = s->graphics->options[0].text;

    m->SwitchLanguage("Turkish");
    // The choice is also stored, with Turkish as 1.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Language), 1);
    for (size_t i = 0; i < m->texts.languageText.size(); ++i) {
        // Entries may be null and are skipped. The text list and the language lists run in
        // parallel, so index i must mean the same label in each.
        if (Text* t = m->texts.languageText[i]) {
            EXPECT_EQ(t->text, m->texts.languageTurkish[i]) << i;
        }
    }
    EXPECT_EQ(m->cameraText->text, "Fotoğraf Kamerası");
    EXPECT_EQ(m->driftTexts[3]->text, "HARİKA DRIFT!");
    EXPECT_EQ(s->graphics->options[0].text, "DÜŞÜK (60 FPS)");
    // A dropdown's caption is a separate text from its options, so the shown choice has to be
    // refreshed too.
    EXPECT_EQ(s->controls->captionText->text, "DİREKSİYON");  // the first-run wheel scheme's caption
    EXPECT_EQ(s->colorCorrection->captionText->text, "EVET (40 FPS)");
    EXPECT_EQ(m->typeDropdown->options[1].text, "Arkadan Çekişli (RWD)");
    EXPECT_EQ(m->engineDropdown->options[0].text, "Motor Sesi (0)");
    EXPECT_EQ(m->steeringDropdown->options[5].text, "Direksiyon Açısı (540)");

    // And back: the layout's English options return, not the Turkish ones left behind.
    m->SwitchLanguage("English");
    for (size_t i = 0; i < m->texts.languageText.size(); ++i) {
        if (Text* t = m->texts.languageText[i]) {
            EXPECT_EQ(t->text, m->texts.languageEnglish[i]) << i;
        }
    }
    EXPECT_EQ(s->graphics->options[0].text, englishQuality);
    // The camera text is not restored to the "Photo Camera" typed in above, but to the English
    // wording that UpdateLanguage gives it.
    EXPECT_EQ(m->cameraText->text, "Photograph Camera");
    EXPECT_EQ(m->typeDropdown->options[1].text, "Rear-Wheel Drive (RWD)");
}

}  // namespace
