// Creation and start of the driving scene, the car spawn, the tag lookups, pause and time scale,
// getting in and out of the car, and leaving the scene.
#include <limits>

#include "game/ads/AdManager.h"
#include "game/characters/CharacterManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/DrivableVehicle.h"
#include "game/core/Loading.h"
#include "game/core/StoredValues.h"
#include "game/driving/MainManager.h"
#include "game/garage/ModificationController.h"
#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// The object carrying `tag`, or null.
GameObject* Tagged(const char* tag) { return GameObject::FindWithTag(tag); }

}  // namespace

void MainManager::Awake() {
    handlingApplied = [this] { WheelSystem("callingData"); };
    LoadSettings();

    LoadStoredWeather();
    bestDriftScore = stored::FloatIn(keys::BestDriftScore, 0.0f, 0.0f, std::numeric_limits<float>::max());
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    // A scene opened straight from the command line starts as one reached through the loader:
    // silent behind the cover page until HideLoadingPanel lifts both.
    if (darkPage) AudioListener::pause = true;
    SpawnVehicle();
    FindTransform();
}

void MainManager::Start() {
    UpdateLanguage("Everything");
    ApplyGameSettings("Everything");
    UpdateDisplay();
    StartCoroutine(HideLoadingPanel());
}

Routine MainManager::HideLoadingPanel() {
    Time::SetTimeScale(1.0f);
    // The player's paint, parts and stance go on behind the page.
    if (ModificationController* mods = modificationController) {
        mods->MainDatabaseSetup();
        co_await waitTwoSeconds;
    }
    AudioListener::pause = false;
    SetActive(darkPage, false);
    co_return;
}

void MainManager::SpawnVehicle() {
    if (!characterSpawnPosition || vehicles.empty()) return;
    const Vector3 at = characterSpawnPosition->position();
    const int stored = PlayerPrefs::GetInt(vehicleDatabase);
    const int index = DrivableVehicle(stored, static_cast<int>(vehicles.size()));
    if (index != stored) {
        const bool inCatalogue = stored >= 0 && static_cast<size_t>(stored) < vehicles.size();
        Log::Warning("MainManager: stored vehicle " + std::to_string(stored) +
                     (inCatalogue ? " is not owned" : " is not in the catalogue of " + std::to_string(vehicles.size())) +
                     "; driving vehicle " + std::to_string(index) + ".");
        // The car driven is the one selected from now on: its stored modifications are the ones
        // applied, and the garage opens on it.
        PlayerPrefs::SetInt(vehicleDatabase, index);
    }
    GameObject* car = Instantiate(vehicles[static_cast<size_t>(index)], at, Quaternion::identity());
    if (!car) return;
    spawnedVehicle = car;
    car->name = "Vehicle";
    if (spawnArea) car->transform()->SetParent(spawnArea, true);
    // The exit point rides with the car.
    characterSpawnPosition->SetParent(car->transform(), true);
    modificationController = car->GetComponent<ModificationController>();
}

void MainManager::FindTransform() {
    if (!spawnedVehicle) return;
    // The ad manager is known without a search (a scene opened on its own has none, and would
    // walk the scene for it whenever anything changed).
    if (!adManager) adManager = AdManager::InCharge();
    // A search by tag walks every object; one that found nothing is not repeated until objects
    // come, go, move in the tree or change activity, or a found one is lost.
    const unsigned missing = (!vehicle ? 2u : 0u) | (!target ? 4u : 0u) |
                             (!follow ? 8u : 0u) | (!interior ? 16u : 0u) | (!chassis ? 32u : 0u) |
                             (trailer && !truck ? 64u : 0u) | (!interactionCharacter ? 128u : 0u);
    if (missing == 0) return;
    if (missing == tagSearchMissing_ && Transform::structureVersion() == tagSearchVersion_) return;
    tagSearchVersion_ = Transform::structureVersion();
    if (!vehicle)
        if (GameObject* go = Tagged("Player")) vehicle = go->GetComponent<VehicleController>();
    if (!target)
        if (GameObject* go = Tagged("Player")) target = go->transform();
    if (!follow)
        if (GameObject* go = Tagged("Follow")) follow = go->transform();
    if (!interior)
        if (GameObject* go = Tagged("Interior")) interior = go->transform();
    if (!chassis)
        if (GameObject* go = Tagged("Chassis")) chassis = go->transform();
    if (trailer && !truck)
        if (GameObject* go = Tagged("Trailer")) truck = go->transform();
    if (!interactionCharacter)
        if (GameObject* go = Tagged("Character")) interactionCharacter = go->transform();
    tagSearchMissing_ = (!vehicle ? 2u : 0u) | (!target ? 4u : 0u) | (!follow ? 8u : 0u) |
                        (!interior ? 16u : 0u) | (!chassis ? 32u : 0u) | (trailer && !truck ? 64u : 0u) |
                        (!interactionCharacter ? 128u : 0u);
}

void MainManager::Configurations() {
    if (VehicleController* car = vehicle) {
        if (isHuman) {
            // The button follows the previous frame's distance.
            if (buttonImage.size() > 1) SetActive(buttonImage[1], vehicleCharacterDistance < 3.0f);
            CharacterManager* walkers = characterManager;
            Transform* body = walkers ? walkers->selectedCharacter.get() : nullptr;
            if (body) vehicleCharacterDistance = Vector3::Distance(body->position(), car->transform()->position());
        }
        for (const Ref<GameObject>& ui : drivingOnlyUI) SetActive(ui, !isHuman);
        // The way out shows while driving and not while a change is under way.
        if (!buttonImage.empty()) SetActive(buttonImage[0], !isHuman && !carTransition_ && character);
        EnterExitKey();
        for (const Ref<GameObject>& b : burnouts) SetActive(b, !car->isMoving && !quillonGames);
        if (!burnouts.empty() && (!burnouts[0] || !burnouts[0]->activeSelf())) burnout = false;
    }
    if (canvas && canvas->activeInHierarchy()) {
        const float scale = (slowy || pause) ? 0.5f : 1.0f;
        if (Time::timeScale() != scale) Time::SetTimeScale(scale);
    }
}

void MainManager::Pause(const std::string& pauseName) {
    if (pauseName == "Pause The Game") pause = true;
    else if (pauseName == "Play The Game") pause = false;
    else return;
    gas = reverse = left = right = false;
    boost = handbrake = brake = burnout = false;
}

void MainManager::DisplayBanner(const std::string& bannerStatus) {
    AdManager* ads = adManager;
    if (!ads) return;
    if (bannerStatus == "Banner Ad Show") {
        ads->DisplayBanner("Banner Top Show");
        ads->DisplayBanner("Banner Bottom Show");
    } else if (bannerStatus == "Banner Ad Hide") {
        ads->DisplayBanner("Banner Top Hide");
        ads->DisplayBanner("Banner Bottom Hide");
    } else {
        ads->DisplayBanner(bannerStatus);
    }
}

void MainManager::EnterExitVehicle(const std::string& enterExitName) {
    if (!spawnedVehicle) return;
    std::string query;
    if (enterExitName == "Enter Vehicle") query = "Enter";
    else if (enterExitName == "Exit Vehicle") query = "Exit";
    else return;
    // Without an on-foot rig there is no body to walk in and no camera to see it by: getting
    // out would leave the player stranded, so the car keeps its driver.
    if (query == "Exit" && !character) return;
    // One change at a time, and only the one that makes sense: a second tap during the cover,
    // or getting out of a car already left, would run two changes over each other.
    if (carTransition_ || (query == "Exit") == isHuman) return;
    carTransition_ = true;
    VehicleController* car = vehicle;
    if (query == "Enter" && car && car->transform()->up().y < 0.5f) {
        StartCoroutine(EnterWhenUpright());
        return;
    }
    DisplayBanner("Banner Ad Show");
    StartCoroutine(GetOutCarGetIn(query));
}

Routine MainManager::EnterWhenUpright() {
    // The car puts itself back on its wheels after lying tipped over for a few seconds.
    while (true) {
        VehicleController* car = vehicle;
        if (!car) {
            carTransition_ = false;
            co_return;
        }
        if (car->transform()->up().y >= 0.5f) break;
        co_await NextFrame();
    }
    DisplayBanner("Banner Ad Show");
    StartCoroutine(GetOutCarGetIn("Enter"));
}

void MainManager::EnterExitKey() {
    if (!Input::GetKeyDown(KeyCode::G)) return;
    if (!isHuman) EnterExitVehicle("Exit Vehicle");
    else if (vehicleCharacterDistance < 3.0f) EnterExitVehicle("Enter Vehicle");
}

Routine MainManager::GetOutCarGetIn(std::string queryName) {
    const bool entering = queryName == "Enter";
    if (entering) {
        drift = true;
        boost = burnout = handbrake = brake = gas = reverse = left = right = false;
    } else {
        // Steering stays as held: the buttons under the thumb may still be down.
        handbrake = gas = reverse = boost = brake = burnout = false;
        isHuman = true;
    }
    VehicleController* car = vehicle;
    Rigidbody* body = car ? car->carRigidbody.get() : nullptr;
    if (!car || !body) {
        carTransition_ = false;
        co_return;
    }
    body->SetVelocity(Vector3::zero());

    if (character && characterSpawnPosition && characterSpawnPosition->childCount() > 0) {
        Transform* rig = character->transform();
        rig->SetLocalPosition(characterSpawnPosition->GetChild(0)->position());
        auto zero = [](Transform* t) {
            if (t) t->SetLocalPosition(Vector3::zero());
        };
        Transform* c0 = rig->childCount() > 0 ? rig->GetChild(0) : nullptr;
        Transform* c1 = rig->childCount() > 1 ? rig->GetChild(1) : nullptr;
        zero(c0);
        zero(c1);
        if (c0 && c0->childCount() > 0) zero(c0->GetChild(0));
        if (c1 && c1->childCount() > 0) zero(c1->GetChild(0));
        if (c1 && c1->childCount() > 1) zero(c1->GetChild(1));
    }
    SetActive(darkPage, true);

    Ref<GameObject> interiorObject = interiorCamera ? interiorCamera->gameObject() : nullptr;
    if (entering) {
        SetActive(character, false);
        SetActive(vehicleCameras, true);
        SetActive(interiorObject, whichCamera == static_cast<int>(CameraType::Interior));
        if (steeringWheel) steeringWheel->ResetSteeringAngle();
    } else {
        SetActive(vehicleCameras, false);
        SetActive(interiorObject, false);
        SetActive(character, true);
    }
    co_await waitTwoSeconds;

    SetActive(darkPage, false);
    if (entering) isHuman = false;
    carTransition_ = false;
    // The driver figure sits in the car only while the settings show it.
    if (interactionCharacter) SetActive(Ref<GameObject>(interactionCharacter->gameObject()), entering && isInVehicle);
    DisplayBanner("Banner Ad Hide");
}

void MainManager::LoadedLevel(const std::string& name) {
    // The first tap starts the change; further taps while it runs change nothing.
    if (levelChangeStarted_) return;
    if (name == "Exit") {
        Application::Quit();
        SetActive(darkPage, true);
        return;
    }
    levelChangeStarted_ = true;
    // The loading screen goes up at once, so the wait for the advert (or the three seconds
    // without one) is not spent looking at a menu that still takes taps.
    Loading::Cover();
    const std::string resolved = name == "Restart" ? SceneManager::activeSceneName() : name;
    if (adManager && adManager->ShowBeforeLevelChange()) {
        levelName = resolved;
        StartCoroutine(WaitForLevelChangeAdThen(adManager, [this] { ChangeLevel(); }));
        return;
    }
    levelName = resolved;
    Invoke([this] { ChangeLevel(); }, 3.0f, "ChangeLevel");
}

void MainManager::ChangeLevel() {
    // The shared loader puts its screen up before it asks for the scene, and a scene this build
    // does not have never arrives: the loading screen would cover the game for good. Such a
    // request is refused here, logged, and the drive goes on with sound and controls as they were.
    if (!SceneManager::Exists(levelName)) {
        Log::Error("MainManager: there is no scene \"" + levelName + "\" in this build; staying in " +
                   SceneManager::activeSceneName() + ".");
        Loading::Uncover();
        levelChangeStarted_ = false;
        return;
    }
    Loading::LoadScene(levelName);
    AudioListener::pause = true;
    if (adManager) adManager->isLevelChangeSafe = false;
}

}  // namespace dravenna
