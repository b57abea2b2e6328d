#include "game/garage/GarageManager.h"

#include "game/ads/AdManager.h"
#include "game/core/DatabaseKeys.h"
#include "game/core/Loading.h"
#include "game/garage/ModificationController.h"
#include "vorin/audio/AudioListener.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/NumberFormat.h"
#include "vorin/core/SceneManager.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/PlayerPrefs.h"
#include "vorin/platform/UrlOpener.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

bool IsActive(const std::vector<Ref<GameObject>>& panels, std::size_t i) {
    return i < panels.size() && panels[i] && panels[i]->activeSelf();
}

// The truck sits higher and longer: its own camera spot.
constexpr const char* kSecondCameraVehicle = "Hauler V8";
constexpr float kSteerPose = 20.0f;  // deg, the front wheels turned in the main showroom menus

}  // namespace

void GarageManager::Awake() {
    if (GameObject* go = GameObject::FindWithTag("AdManager")) adManager = go->GetComponent<AdManager>();
    const std::size_t cars = vehiclePrefabs.size();
    carPrices.assign(cars, 0);
    lockedCarsData.assign(cars, {});
    selectedCarLocks.assign(cars, 0);
    modificationPrices.assign(kTotalModificationValues, 0);
    language = PlayerPrefs::GetInt(keys::Language) != 0 ? "Turkish" : "English";
    LoadSettings();
}

void GarageManager::Start() {
    startTime_ = Time::time();
    UpdateLanguage("Everything");
    ApplyGameSettings("Everything");
    UpdateDatabaseDisplay();
    ShowSelectedVehicle();
    StartCoroutine(StartUp());
}

Routine GarageManager::StartUp() {
    // The previous scene paused the audio and may have slowed time; uncover once the car has
    // settled on its springs.
    Time::SetTimeScale(1);
    co_await WaitForSeconds(waitTwoSeconds);
    AudioListener::pause = false;
    if (kCoverPanel < static_cast<int>(menuPanels.size())) SetActive(menuPanels[kCoverPanel], false);
}

void GarageManager::Update() {
    if (moneyText) moneyText->text = FormatNumber(cashMoney, "000$");
    if (unlockPriceText && selectedCarIndex >= 0 && selectedCarIndex < static_cast<int>(carPrices.size()))
        unlockPriceText->text = FormatNumber(carPrices[static_cast<std::size_t>(selectedCarIndex)], "$0,000");
    SwayCamera();
    if (modificationController)
        modificationController->steerAngle = IsActive(menuPanels, 0) || IsActive(menuPanels, 1) ? kSteerPose : 0.0f;
    if (spawnedVehicle && spawnArea) {
        // The jump stays vertical: the car keeps its height but never drifts off the turntable.
        Transform* car = spawnedVehicle->transform();
        const Vector3 spot = spawnArea->position();
        car->SetPosition({spot.x, car->position().y, spot.z});
    }
}

void GarageManager::SwayCamera() {
    // A triangle wave 0 -> 1 -> 0, one cycle every eight seconds.
    const float s = Mathf::PingPong((Time::time() - startTime_) * 0.25f, 1.0f);
    if (!mainCamera) return;
    if (vehicleNameText && vehicleNameText->text == kSecondCameraVehicle) {
        if (leftRight) positionZ = Mathf::LerpUnclamped(5.75f, 5.6f, s);
        if (upDown) positionY = Mathf::LerpUnclamped(1.8f, 1.9f, s);
        mainCamera->SetPosition({6.477692f, 1.872164f, positionZ});
        return;
    }
    if (leftRight) positionZ = Mathf::LerpUnclamped(4.0f, 4.15f, s);
    if (upDown) positionY = Mathf::LerpUnclamped(0.7f, 0.75f, s);
    mainCamera->SetPosition({4.37286f, positionY, positionZ});
}

void GarageManager::LoadedLevel(const std::string& scene) {
    // One tap starts the change; taps while it runs (a second press of DRIVE) change nothing.
    if (levelChangeStarted_) return;
    if (scene == "Exit") {
        Application::Quit();
        if (kCoverPanel < static_cast<int>(menuPanels.size())) SetActive(menuPanels[kCoverPanel], true);
        return;
    }
    const std::string target = scene == "Restart" ? SceneManager::activeSceneName() : scene;
    levelChangeStarted_ = true;
    if (adManager && adManager->ShowBeforeLevelChange()) {
        levelName = target;
        StartCoroutine(WaitForLevelChangeAdThen(adManager, [this] { ChangeLevel(); }));
        return;
    }
    levelName = target;
    Invoke([this] { ChangeLevel(); }, 3.0f, "ChangeLevel");
}

void GarageManager::ChangeLevel() {
    Loading::LoadScene(levelName);
    AudioListener::pause = true;
    if (adManager) adManager->isLevelChangeSafe = false;
}

void GarageManager::ToggleFeature(const std::string& featureName) {
    if (featureName.empty()) return;
    activeFeature = featureName == activeFeature ? std::string() : featureName;
    for (const auto& panel : modificationPanels)
        if (panel) panel->SetActive(panel->name == activeFeature);
    // A choice belongs to the tab it was made in: carried into another it would pay for one
    // option and fit another, so the pending choice and its preview go.
    if (modificationLockCount != kNoModificationChoice || previewShown_) CancelModificationsBeforePurchasing();
    else UpdateChoiceVisuals();
}

void GarageManager::OpenWebSite(const std::string& siteName) {
    if (siteName.empty()) return;
    const bool hasScheme = siteName.rfind("http://", 0) == 0 || siteName.rfind("https://", 0) == 0;
    UrlOpener::Open(hasScheme ? siteName : "http://" + siteName);
}

void GarageManager::DisplayBanner(const std::string& bannerStatus) {
    // Banners belong to the ad manager; a scene without one shows none.
    if (!adManager) return;
    if (bannerStatus == "Banner Ad Show") {
        adManager->DisplayBanner("Banner Top Show");
        adManager->DisplayBanner("Banner Bottom Show");
    } else if (bannerStatus == "Banner Ad Hide") {
        adManager->DisplayBanner("Banner Top Hide");
        adManager->DisplayBanner("Banner Bottom Hide");
    } else {
        adManager->DisplayBanner(bannerStatus);
    }
}

void GarageManager::Reflect(TypeInfo& t) {
    using G = GarageManager;
    VORIN_FIELDS(t, G, activeFeature, levelName, upDown, leftRight, positionZ, positionY, cashMoney,
                       cheatMoneyCount, selectedCarIndex, modificationLockCount, modificationLockCheck,
                       language);
    VORIN_METHODS(t, G, MoveDatabaseVehicle, WantingToBuyTheVehicle, JumpTheCar, FlipTheVehicle, RefreshMoney,
                        IncreaseMoney, LoadedLevel, OpenWebSite, ToggleFeature, DisplayBanner, UpdateLanguage,
                        ApplyGameSettings, SwitchLanguage,
                        UpdateLockStatus, CallDatabaseEntries, SaveDatabasePurchase,
                        CheckModificationsBeforePurchasing, WantingToBuyTheModification,
                        WantingToBuyTheModificationCheck, SaveDatabaseModification,
                        CancelModificationsBeforePurchasing, ResetModificationSelections,
                        AdjustingTheModification);
}

}  // namespace dravenna
