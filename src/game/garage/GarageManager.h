#pragma once
// The garage scene's one manager: the showroom (one catalogue car on the turntable, its name and
// figures, money and best drift, the swaying camera), buying cars, the modification shop with its
// previews and purchases, and leaving for the driving scene. Its work is split by concern:
// GarageManager.cpp (life cycle, camera, panels, leaving), GarageShowroom.cpp (the car on show),
// GaragePurchases.cpp (money and purchases), GarageShop.cpp (options and previews),
// GarageApply.cpp (previews on the car), GarageDatabase.cpp (reads and prices), GarageLocks.cpp
// (lock visuals), GarageSettings.cpp (the settings screen and the language).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/TextTable.h"
#include "game/garage/ModificationParts.h"
#include "game/garage/ModificationSteps.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/ui/Button.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class AdManager;
class GameSettings;
class ModificationController;

class GarageManager : public vorin::Component {
    VORIN_COMPONENT(GarageManager)
public:
    static constexpr int kModificationCountPerType = 7;
    static constexpr int kOptionTypes = 8;
    static constexpr int kTotalModificationValues = 56;  // 8 option types x 7 options
    static constexpr int kTotalModificationData = 16;
    static constexpr int kCoverPanel = 5;  // covers the scene while it starts and when the game quits
    static constexpr int kNoModificationChoice = -1;  // modificationLockCount while nothing is chosen to buy

    vorin::Ref<AdManager> adManager;  // the "AdManager" object's, if the scene has one
    std::vector<vorin::Ref<vorin::GameObject>> menuPanels;  // scene: 0 and 1 turn the wheels, 5 = cover
    std::vector<vorin::Ref<vorin::GameObject>> modificationPanels;  // scene: one per category, named by feature
    std::vector<vorin::Ref<vorin::AudioSource>> purchaseSounds;     // scene: 0 bought, 1 refused
    vorin::Ref<vorin::GameObject> loadingPanel;                     // scene: while a car is set up
    vorin::Ref<vorin::Transform> mainCamera;                        // scene: the showroom camera
    vorin::Ref<vorin::Text> moneyText, bestDriftScoreText;          // scene
    vorin::Ref<vorin::AudioSource> hydraulicSound;                  // scene: the jump
    float waitTwoSeconds = 2.0f;  // s, the start-up cover stays this long
    std::string activeFeature = "MenuUI";
    std::string levelName = "Start";
    bool upDown = false;     // camera height sway on
    bool leftRight = true;   // camera distance sway on
    float positionZ = 4.0f;  // m
    float positionY = 0.7f;  // m
    int cashMoney = 0;
    int cheatMoneyCount = 0;
    int modificationCountPerType = kModificationCountPerType;
    int totalModificationValues = kTotalModificationValues;
    int modificationTypeIndex = 0;
    int totalModificationData = kTotalModificationData;
    std::array<int, kOptionTypes> priceIncrements = {135, 130, 100, 120, 50, 135, 140, 50};  // $ per option step
    std::array<std::string, kOptionTypes> initialPrices = {"105", "100", "100", "100", "100", "100", "100", "100"};
    std::array<std::string, kOptionTypes> modificationNames = {"Paint ", "Color ", "Wheel ", "Spoiler ",
                                                               "Neon ",  "Hoods ", "Roof ",  "Glass "};
    std::array<std::string, kTotalModificationData> allModifications = {
        "Paint", "Color", "Wheel", "Spoiler", "Neon",   "Hood", "Roof",     "Glass",
        "Height", "Angle", "Damper", "Camber", "Offset", "Size", "Metallic", "Glossiness"};
    std::vector<const vorin::Template*> vehiclePrefabs;       // scene: the catalogue in vehicle-index order
    std::vector<vorin::Ref<vorin::Slider>> performanceSliders;  // scene: 0 top speed, 1 torque
    vorin::Ref<vorin::Transform> spawnArea;                   // scene: the turntable spot
    vorin::Ref<vorin::Text> vehicleNameText, maxSpeedText, motorTorqueText;  // scene
    vorin::Ref<vorin::GameObject> purchaseVehicleButton;      // scene: shown while the car is not owned
    std::vector<vorin::Ref<vorin::GameObject>> ownedVehicleButtons;  // scene: shown only while the car is owned
    vorin::Ref<vorin::Text> unlockPriceText;                  // scene
    vorin::Ref<vorin::GameObject> spawnedVehicle;
    vorin::Ref<ModificationController> modificationController;
    int selectedCarIndex = 0;
    std::vector<int> carPrices;
    std::vector<std::string> lockedCarsData;
    std::vector<int> selectedCarLocks;
    std::string carDataKey = "Vehicle";
    TextureList paintTextures;    // scene: index 0 = plain (the car's own lists take precedence)
    PartList wheelModels;         // scene
    MaterialList neonMaterials;   // scene: 1 for neon choice 0, 0 otherwise
    std::vector<vorin::Ref<vorin::Slider>> suspensionSliders;  // scene: Height, Angle, Damper, Camber, Offset, Size
    std::vector<vorin::Ref<vorin::Slider>> reflectionSliders;  // scene: Metallic, Glossiness
    std::vector<vorin::Ref<vorin::GameObject>> lockedItems;    // scene: lock icons of the availability digits
    std::vector<vorin::Ref<vorin::GameObject>> unlockButtons;  // scene: 56
    std::vector<vorin::Ref<vorin::Text>> modificationPriceText;  // scene: 56
    std::vector<vorin::Ref<vorin::GameObject>> modificationHighlights;  // scene: 56, the chosen option's frame
    vorin::Ref<vorin::Button> buyModificationButton;  // scene: takes only an unowned option of the open tab
    std::vector<int> modificationPrices;
    PartList paintParts, colorParts, wheelParts, spoilerParts, neonParts, hoodParts, roofParts, glassParts,
        chassisParts;
    std::vector<std::string> lockedModificationData;
    std::vector<int> selectedModificationLocks;
    int modificationLockCount = kNoModificationChoice;
    int modificationLockCheck = 0;
    std::vector<std::string> modificationData;
    std::vector<float> selectedModifications;
    vorin::Color generatedColor;
    vorin::Ref<vorin::AudioSource> musicSource;  // scene
    std::string language = "English";
    TextTable texts;  // the scene's fixed texts in both languages
    vorin::Ref<GameSettings> settings;  // scene: the settings screen's widgets and their stored values

    void Awake() override;
    void Start() override;
    void Update() override;

    // --- showroom ------------------------------------------------------------------------------
    void MoveDatabaseVehicle(bool moveToTheNextVehicle);
    void JumpTheCar();
    void FlipTheVehicle(bool moveTheVehicle);
    void LoadedLevel(const std::string& scene);
    void OpenWebSite(const std::string& siteName);
    void ToggleFeature(const std::string& featureName);
    void DisplayBanner(const std::string& bannerStatus);
    // "Everything", "Settings" or "Language".
    void UpdateLanguage(const std::string& languageType);
    // One setting by its type string, or "Everything": applied to the garage and stored.
    void ApplyGameSettings(const std::string& settingType);
    void SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI);
    // The settings screen's language choice: stored, and every text of the scene follows at once.
    void SwitchLanguage(const std::string& chosen);

    // --- money and purchases --------------------------------------------------------------------
    void WantingToBuyTheVehicle();
    void RefreshMoney();
    void IncreaseMoney();
    void SaveDatabasePurchase(const std::string& databaseType);

    // --- database and lock visuals ----------------------------------------------------------------
    void CallDatabaseEntries(const std::string& databaseType);
    void UpdateLockStatus(const std::string& lockStatusType);

    // --- modification shop --------------------------------------------------------------------
    void CheckModificationsBeforePurchasing(int modificationCount);
    void WantingToBuyTheModification(int lockEntry);
    void WantingToBuyTheModificationCheck();
    void SaveDatabaseModification(int modificationCount);
    void CancelModificationsBeforePurchasing();
    void ResetModificationSelections();
    void AdjustingTheModification(const std::string& modificationType);

    // Whether the car on show is owned: only an owned car is driven or modified.
    bool ShownVehicleOwned() const;
    // Whether the option chosen to buy belongs to the open tab and is not owned yet.
    bool CanBuyChosenModification() const;

    // Price of car N and of lock entry t x 7 + j, as the shop's tables build them.
    static int VehiclePrice(int vehicle);
    int ModificationPrice(int lockEntry) const;

    static void Reflect(vorin::TypeInfo& t);

private:
    void UpdateDatabaseDisplay();
    // Stores value `value` of category `i` and re-reads every value, which drops any preview.
    void StoreModification(int i, int value);
    void DropModificationChoice();
    void UpdateChoiceVisuals();
    void ShowSelectedVehicle();
    void SetUpVehicle(vorin::GameObject& vehicle);
    void UpdateStatistics();
    void SwayCamera();
    void ChangeLevel();
    // Position of the open category among the modification panels, or -1.
    int OpenCategory() const;
    float Value(int position) const;
    void PlayPurchaseSound(int index);
    void SetFirstSuspensionRange(float min, float max);
    void LoadSettings();
    vorin::Routine StartUp();

    float startTime_ = 0;  // s, game time when the scene started
    bool levelChangeStarted_ = false;  // leaving is under way; further taps are ignored
    bool previewShown_ = false;        // a value differs from the stored one until the next re-read
};

}  // namespace dravenna
