// Scene set-up of the driving-scene manager: the spawn of the stored car, the tag lookups, pause
// and time scale, the burnout buttons, and leaving the scene without an ad manager.
#include <gtest/gtest.h>

#include <string>

#include "DrivingTestSupport.h"
#include "game/ads/AdManager.h"
#include "content/scenes/StartScene.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/Loading.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Template.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {
namespace {

using namespace vorin;

// A tiny "car" template: tagged parts and a controller that never runs.
void BuildToyCar(GameObject& root, const char* model) {
    root.tag = "Player";
    root.AddComponent<VehicleController>()->SetEnabled(false);
    GameObject::Create(model, root.transform());
    GameObject::Create("Follow", root.transform())->tag = "Follow";
    GameObject::Create("Interior", root.transform())->tag = "Interior";
    GameObject::Create("Chassis", root.transform())->tag = "Chassis";
    GameObject::Create("Driver", root.transform())->tag = "Character";
}

// A driving scene reduced to the manager, a spawn point and a catalogue of two toy cars.
void BuildToyDrive() {
    GameObject* area = GameObject::Create("Spawn Area");
    GameObject* spawn = GameObject::Create("Spawn");
    spawn->transform()->SetPosition({5.0f, 1.0f, -3.0f});
    GameObject::Create("Exit Point", spawn->transform())->transform()->SetLocalPosition({-2.0f, 0.0f, 0.0f});
    GameObject* managerObject = GameObject::Create("Manager");
    managerObject->tag = "Manager";
    auto* m = managerObject->AddComponent<MainManager>();
    m->vehicles = {Templates::Find("Toy Car A"), Templates::Find("Toy Car B")};
    m->spawnArea = area->transform();
    m->characterSpawnPosition = spawn->transform();
    m->canvas = GameObject::Create("HUD", managerObject->transform());
    m->darkPage = GameObject::Create("Dark Page");
}

class SceneSetupTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"scene-setup"};

    void SetUp() override {
        DrivingTest::SetUp();
        Loading::instance = nullptr;
        Loading::loadingOperation.reset();
        RegisterLoadingLevel();
        Templates::Register("Toy Car A", [](GameObject& r) { BuildToyCar(r, "Model A"); });
        Templates::Register("Toy Car B", [](GameObject& r) { BuildToyCar(r, "Model B"); });
        SceneManager::Register("ToyDrive", BuildToyDrive);
        SceneManager::Register("ToyGarage", [] { GameObject::Create("Garage Marker"); });
    }
    void TearDown() override {
        Loading::loadingOperation.reset();
        DrivingTest::TearDown();
        AudioListener::pause = false;
    }
    static MainManager* Manager() {
        GameObject* go = GameObject::Find("Manager");
        return go ? go->GetComponent<MainManager>() : nullptr;
    }
    static void Load() {
        ASSERT_TRUE(SceneManager::LoadSceneImmediate("ToyDrive"));
        Frames(1);
    }
};

TEST_F(SceneSetupTest, SpawnsTheStoredCarAndFindsItsTaggedParts) {
    struct Case {
        int stored;
        bool ownsA, ownsB;
        const char* model;
        int selected;  // "Vehicle" afterwards
    };
    // Only an owned car is driven: otherwise the last owned car before the stored one, going
    // round the catalogue; a stored index outside it counts as car 0; with nothing owned, car 0.
    const Case cases[] = {
        {1, true, true, "Model B", 1},   {0, true, true, "Model A", 0},  {1, true, false, "Model A", 0},
        {0, false, true, "Model B", 1},  {7, true, true, "Model A", 0},  {-2, true, true, "Model A", 0},
        {7, false, true, "Model B", 1},  {1, false, false, "Model A", 0},
    };
    for (const Case& c : cases) {
        PlayerPrefs::SetInt(keys::Vehicle, c.stored);
        PlayerPrefs::SetInt(keys::LockVehicle(0), c.ownsA ? 1 : 0);
        PlayerPrefs::SetInt(keys::LockVehicle(1), c.ownsB ? 1 : 0);
        Load();
        MainManager* m = Manager();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->spawnedVehicle) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Vehicle), c.selected) << c.stored << c.ownsA << c.ownsB;
        GameObject* car = m->spawnedVehicle.get();
        EXPECT_EQ(car->name, "Vehicle");
        EXPECT_NE(car->transform()->Find(c.model), nullptr) << c.stored << c.ownsA << c.ownsB;
        EXPECT_EQ(car->transform()->parent(), GameObject::Find("Spawn Area")->transform());
        EXPECT_EQ(car->transform()->position(), Vector3(5.0f, 1.0f, -3.0f));
        EXPECT_EQ(car->transform()->rotation(), Quaternion::identity());
        // The exit point rides with the car.
        EXPECT_EQ(m->characterSpawnPosition->parent(), car->transform());
        EXPECT_EQ(m->vehicle.get(), car->GetComponent<VehicleController>());
        EXPECT_EQ(m->target.get(), car->transform());
        EXPECT_EQ(m->follow.get(), car->transform()->Find("Follow"));
        EXPECT_EQ(m->interior.get(), car->transform()->Find("Interior"));
        EXPECT_EQ(m->chassis.get(), car->transform()->Find("Chassis"));
        EXPECT_EQ(m->interactionCharacter.get(), car->transform()->Find("Driver"));
        EXPECT_FALSE(m->truck);  // only looked up while the trailer flag is on
        // The page hides and sound comes back once the scene has started.
        EXPECT_FALSE(m->darkPage->activeSelf());
        EXPECT_FALSE(AudioListener::pause);
    }
}

TEST_F(SceneSetupTest, TheAdManagerInChargeIsTakenWhenItComesButNotWhileSwitchedOff) {
    Load();
    MainManager* m = Manager();
    Frames(2);
    EXPECT_FALSE(m->adManager);  // a scene opened on its own has none
    GameObject* ads = GameObject::Create("AdManager");
    ads->SetActive(false);
    AdManager* inCharge = ads->AddComponent<AdManager>();
    Frames(2);
    EXPECT_FALSE(m->adManager);
    ads->SetActive(true);  // wakes: now in charge
    Frames(1);
    EXPECT_EQ(m->adManager.get(), inCharge);
    // A later one goes at once and leaves the first in charge.
    GameObject::Create("Second")->AddComponent<AdManager>();
    Frames(1);
    EXPECT_EQ(m->adManager.get(), inCharge);
}

TEST_F(SceneSetupTest, LeavingWithoutAnAdManagerWaitsExactlyThreeSeconds) {
    Load();
    MainManager* m = Manager();
    m->LoadedLevel("ToyGarage");
    EXPECT_EQ(m->levelName, "ToyGarage");
    Frames(149);  // 2.98 s of game time
    EXPECT_FALSE(Loading::loadingOperation) << "the loader started early";
    EXPECT_FALSE(AudioListener::pause);
    Frames(1);  // 3.00 s
    EXPECT_TRUE(Loading::loadingOperation) << "the loader did not start at 3 s";
    EXPECT_TRUE(AudioListener::pause);
    Frames(6);
    EXPECT_EQ(SceneManager::activeSceneName(), "ToyGarage");
    EXPECT_NE(GameObject::Find("Garage Marker"), nullptr);
}

TEST_F(SceneSetupTest, RestartReloadsTheActiveScene) {
    Load();
    MainManager* m = Manager();
    m->driftMoney = 55.0f;
    m->LoadedLevel("Restart");
    EXPECT_EQ(m->levelName, "ToyDrive");
    Frames(160);
    EXPECT_EQ(SceneManager::activeSceneName(), "ToyDrive");
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->driftMoney, 0.0f);  // a new visit
}

TEST_F(SceneSetupTest, AnUnknownSceneIsRefusedAndTheDriveGoesOn) {
    Load();
    MainManager* m = Manager();
    m->LoadedLevel("NoSuchScene");
    Frames(200);
    EXPECT_EQ(SceneManager::activeSceneName(), "ToyDrive");
    EXPECT_FALSE(Loading::loadingOperation);
    // The loading screen that covered the wait is taken down again and the sound was left on.
    EXPECT_TRUE(!Loading::instance || !Loading::instance->gameObject()->activeSelf());
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(Manager(), m);
    // The refusal ends the change: the next choice is taken.
    m->LoadedLevel("ToyGarage");
    Frames(160);
    EXPECT_EQ(SceneManager::activeSceneName(), "ToyGarage");
}

TEST_F(SceneSetupTest, LeavingCoversAtOnceAndRepeatedTapsChangeNothing) {
    PlayerPrefs::SetInt(keys::CashMoney, 100);
    Load();
    MainManager* m = Manager();
    m->driftMoney = 60.9f;
    m->SaveDatabase();
    m->LoadedLevel("ToyGarage");
    ASSERT_TRUE(Loading::instance);
    EXPECT_TRUE(Loading::instance->gameObject()->activeSelf()) << "no cover during the wait";
    EXPECT_FALSE(Loading::loadingOperation);
    Frames(60);
    // More taps of any leaving button: the money is in once, the first choice stands.
    for (const char* scene : {"ToyGarage", "Restart", "ToyDrive"}) {
        m->SaveDatabase();
        m->LoadedLevel(scene);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CashMoney), 160);
    EXPECT_EQ(m->levelName, "ToyGarage");
    Frames(89);  // 2.98 s since the first tap
    EXPECT_FALSE(Loading::loadingOperation);
    Frames(1);
    EXPECT_TRUE(Loading::loadingOperation) << "a later tap restarted the wait";
    Frames(6);
    EXPECT_EQ(SceneManager::activeSceneName(), "ToyGarage");
}

TEST_F(SceneSetupTest, PauseSlowsTimeAndClearsTheHeldControls) {
    Load();
    MainManager* m = Manager();
    m->GetAxis("Gas Active");
    m->GetAxis("Left Active");
    m->GetKey("Handbrake Active");
    m->lights = true;
    m->Pause("Pause The Game");
    EXPECT_TRUE(m->pause);
    EXPECT_FALSE(m->gas || m->left || m->handbrake);
    EXPECT_TRUE(m->lights);  // toggles are not held controls
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    m->GetAxis("Left Active");
    m->Pause("Play The Game");
    EXPECT_FALSE(m->pause || m->left);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    m->GeyKeyInquiry("Slowy");
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // Time is left alone while the HUD is hidden.
    m->canvas->SetActive(false);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    m->Pause("pause the game");  // letter case matters
    EXPECT_FALSE(m->pause);
}

TEST_F(SceneSetupTest, BurnoutButtonsShowOnlyWhileStanding) {
    Load();
    MainManager* m = Manager();
    GameObject* burnoutButton = GameObject::Create("Burnout");
    m->burnouts = {burnoutButton};
    m->burnout = true;
    Frames(1);
    EXPECT_TRUE(burnoutButton->activeSelf());
    EXPECT_TRUE(m->burnout);
    m->vehicle->isMoving = true;
    Frames(1);
    EXPECT_FALSE(burnoutButton->activeSelf());
    EXPECT_FALSE(m->burnout);
    m->vehicle->isMoving = false;
    m->quillonGames = true;
    m->burnout = true;
    Frames(1);
    EXPECT_FALSE(burnoutButton->activeSelf());
    EXPECT_FALSE(m->burnout);
}

TEST_F(SceneSetupTest, EnterExitIgnoresOtherStringsAndNeedsABodyToGetOut) {
    Load();
    MainManager* m = Manager();
    m->GetAxis("Left Active");
    m->EnterExitVehicle("");
    m->EnterExitVehicle("exit vehicle");
    // No on-foot rig in this scene: the driver stays in.
    m->EnterExitVehicle("Exit Vehicle");
    Frames(1);
    EXPECT_FALSE(m->isHuman);
    EXPECT_TRUE(m->left);
    EXPECT_FALSE(m->darkPage->activeSelf());
}

TEST_F(SceneSetupTest, GettingInWaitsWhileTheCarLiesOnItsRoofAndChangesRunOneAtATime) {
    Load();
    MainManager* m = Manager();
    GameObject* rig = GameObject::Create("On Foot");
    GameObject::Create("First Person", rig->transform());
    GameObject::Create("Third Person", rig->transform());
    rig->SetActive(false);
    m->character = rig;
    VehicleController* car = m->vehicle;
    ASSERT_TRUE(car);
    auto* body = car->gameObject()->AddComponent<Rigidbody>();
    body->isKinematic = true;
    car->carRigidbody = body;
    m->EnterExitVehicle("Exit Vehicle");
    Frames(1);
    EXPECT_TRUE(m->isHuman);
    m->EnterExitVehicle("Enter Vehicle");  // during the cover: ignored
    Seconds(2.1);
    EXPECT_TRUE(m->isHuman);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(m->darkPage->activeSelf());
    m->EnterExitVehicle("Exit Vehicle");  // already out: ignored
    Frames(1);
    EXPECT_FALSE(m->darkPage->activeSelf());

    // On its roof: the way in waits, the walker keeps walking.
    car->transform()->SetRotation(Quaternion::Euler(0, 0, 180));
    m->EnterExitVehicle("Enter Vehicle");
    Seconds(3.0);
    EXPECT_TRUE(m->isHuman);
    EXPECT_TRUE(rig->activeSelf());
    EXPECT_FALSE(m->darkPage->activeSelf());
    // Upright again (the car's reset): in it goes.
    car->transform()->SetRotation(Quaternion::identity());
    Frames(2);
    EXPECT_TRUE(m->darkPage->activeSelf());
    Seconds(2.1);
    EXPECT_FALSE(m->isHuman);
    EXPECT_FALSE(rig->activeSelf());
    EXPECT_FALSE(m->darkPage->activeSelf());
}

}  // namespace
}  // namespace dravenna
