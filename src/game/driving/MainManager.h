#pragma once
// The driving scene's one manager. It merges every input producer (on-screen buttons, the
// on-screen wheel, tilt, automation scripts) into one plain set of driver flags and two smoothed
// axes; the car, the walking characters, the cameras and the missions poll them.
//
// The class grows by concern, one file per concern:
//   MainManager.cpp     frame and physics-step entry points, the field registry
//   DriverInput.cpp     the button strings, ResetControls and the axis smoothing
//   DriverControls.cpp  which scheme's controls show, and the three-position gear lever
//   TuningPanel.cpp     the driving-aid panel hook the car calls after applying a preset
//   SceneSetup.cpp      creation and start, the vehicle spawn, tag lookups, pause, time scale,
//                       entering and leaving the car, leaving the scene
//   Dashboard.cpp       speed digits and needles, gear letter, boost bar, transparent mode
//   DriftScoring.cpp    the drift score, its cash-in, the earnings pop-up and the boost vignette
//   SceneLanguage.cpp   the scene's English and Turkish texts, grade titles, camera labels
//   CameraSwitching.cpp the camera button and U, the drift-camera jump, the camera-name label
//   Weather.cpp         the weather's sound and its rain and snow over what the player looks at
//   SceneSettings.cpp   the settings screen's choices that reach the scene (cameras, scheme, boost)
#include <string>
#include <unordered_set>
#include <vector>

#include "game/core/OptionTexts.h"
#include "game/core/TextTable.h"
#include "game/vehicle/DriverInputs.h"
#include "vorin/audio/AudioClip.h"
#include "vorin/core/Color.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Routine.h"
#include "vorin/core/Template.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"
#include "vorin/ui/Graphic.h"
#include "vorin/ui/Image.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/Dropdown.h"
#include "vorin/ui/Scrollbar.h"
#include "vorin/ui/Slider.h"
#include "vorin/ui/Text.h"
#include "vorin/ui/Toggle.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class AdManager;
class GameSettings;
class CharacterManager;
class ModificationController;
class VehicleController;
class SteeringWheel;
class TouchInputController;

// The driver inputs the car reads (scheme, axes and the car's flags) are DriverInputs' fields,
// under the same names; the rest of the flags (walking, menus, cameras) are declared here.
class MainManager final : public vorin::Component, public DriverInputs {
    VORIN_COMPONENT(MainManager)
public:
    enum class CameraType { Normal = 0, Overhead = 1, Drift = 2, Interior = 3, Show = 4, Cinematic = 5, Photo = 6, Orbit = 7, Closer = 8 };
    enum class WeatherType { Sunny = 0, Rainy = 1, Snowy = 2, Canny = 3, Mixed = 4 };

    // --- scene set-up -------------------------------------------------------------------------
    vorin::Ref<AdManager> adManager;        // the persistent ad manager; looked up by tag "AdManager"
    vorin::Ref<VehicleController> vehicle;  // the spawned car's controller; looked up by tag "Player"
    bool quillonGames = false;  // brand flag: wider revolution range, no burnout buttons, short drift text
    std::vector<const vorin::Template*> vehicles;  // the catalogue, by stored vehicle index
    vorin::Ref<vorin::Transform> spawnArea;         // parent of the spawned car
    std::string vehicleDatabase = "Vehicle";        // player-database key of the chosen car's index
    vorin::Ref<vorin::GameObject> spawnedVehicle;   // the spawned car, named "Vehicle"
    vorin::Ref<ModificationController> modificationController;  // the spawned car's
    // 0: the leave-vehicle button (shown while driving), 1: the enter-vehicle button (on foot, near)
    std::vector<vorin::Ref<vorin::GameObject>> buttonImage;
    vorin::Ref<vorin::GameObject> character;        // the on-foot rig
    vorin::Ref<vorin::GameObject> characterUI;      // on-foot controls root
    vorin::Ref<vorin::GameObject> vehicleCameras;   // root of the vehicle cameras
    // The car's spawn point; after the spawn it rides on the car, and its first child is where
    // the walking character stands on getting out.
    vorin::Ref<vorin::Transform> characterSpawnPosition;
    vorin::Ref<vorin::Transform> interactionCharacter;  // the driver figure; looked up by tag "Character"
    vorin::Ref<CharacterManager> characterManager;      // gives the walking body
    std::vector<vorin::Ref<vorin::GameObject>> drivingOnlyUI;  // HUD parts hidden while walking
    float vehicleCharacterDistance = 0.0f;  // m between the walking body and the car

    // --- driver input -------------------------------------------------------------------------
    // ControllerChoise, steeringWheel, vertical, horizontal and the car's flags: DriverInputs.
    vorin::Ref<vorin::GameObject> buttonUI, steeringUI, automaticUI, accelerometerUI;  // scheme roots

    // The 27 flags, with those of DriverInputs. Hold flags follow their "X Active"/"X Inactive"
    // strings; one-shots stay set until their reader clears them; toggles flip per tap.
    bool isReverse = false;        // the gear lever is in reverse (dashboard)
    bool jump = false, crouch = false, run = false, walk = false;
    bool gas = false, left = false, right = false;
    bool hundred = false, pause = false, drift = false, slowy = false, trailer = false;

    // Parallel per pedal layout; one gear lever per scheme (0 buttons, 1 wheel, 2 tilt).
    std::vector<vorin::Ref<vorin::GameObject>> gasButtons;
    std::vector<vorin::Ref<vorin::Scrollbar>> gearScrollbar;
    std::vector<vorin::Ref<vorin::GameObject>> reverseButtons;
    std::vector<vorin::Ref<vorin::GameObject>> brakeButtons;
    std::vector<vorin::Ref<vorin::GameObject>> automaticButtons;
    int transmission = 0;  // index of the gear lever in use

    // --- cameras --------------------------------------------------------------------------------
    std::vector<vorin::Ref<vorin::Camera>> cameras;          // in CameraType order
    std::vector<vorin::Ref<vorin::GameObject>> allCameras;   // their objects; names are display keys
    vorin::Ref<vorin::Text> cameraText;                      // camera name after a switch
    vorin::Ref<vorin::Camera> interiorCamera;
    CameraType CameraTypeChoise = CameraType::Normal;
    int whichCamera = 0;
    float cameraTimer = 2.0f;
    bool cameraTextActive = true;
    // Tagged parts of the spawned car: itself, cockpit, chassis, camera-follow point, trailer.
    vorin::Ref<vorin::Transform> target, interior, chassis, follow, truck;

    // --- dashboard ------------------------------------------------------------------------------
    vorin::Ref<vorin::Text> gear;                          // gear letter
    vorin::Ref<vorin::Image> fuelShifter, boostShifter;    // fill bars
    vorin::Ref<vorin::RectTransform> RPMNeedle, KMHNeedle; // turned about z, degrees
    vorin::Ref<vorin::GameObject> speedKMH;                // children 0, 1, 2: the speed digits
    vorin::Ref<vorin::Text> numberOneSpeed, numberTwoSpeed, numberThreeSpeed;  // found at start
    std::vector<vorin::Ref<vorin::GameObject>> burnouts;   // shown only while standing
    // 0 running score, 1 money of this visit, 2 total score of this visit, 3 grade title.
    std::vector<vorin::Ref<vorin::Text>> driftTexts;
    std::vector<vorin::Ref<vorin::Graphic>> UIElements;    // stay visible in transparent mode
    vorin::Ref<vorin::GameObject> canvas;                  // the HUD root
    vorin::Ref<vorin::GameObject> driftPanel;
    vorin::Ref<vorin::GameObject> boostEdge;               // full-screen boost vignette
    vorin::Ref<vorin::GameObject> darkPage;                // cover during loading and transitions
    vorin::Ref<vorin::GameObject> pausePanel;
    vorin::Ref<vorin::GameObject> earning;                 // earned-money pop-up; label on child 0
    vorin::Ref<TouchInputController> touchManager;         // touch-drag camera input

    // --- drift and earnings ---------------------------------------------------------------------
    bool isOutOfFuel = false;     // set by the ad manager while the tank is empty
    bool isInVehicle = true;      // driver figure shown (settings)
    bool earningActive = false;
    float earningTimer = 0.0f;    // s the pop-up stays
    float driftScore = 0.0f;      // points of the running drift: 300 per second of sliding
    float driftTime = 5.0f;       // s; cashed in when it falls to 1 (4 grounded seconds after the slide)
    float driftMoney = 0.0f;      // $ earned by drifting in this visit
    float driftResult = 0.0f;     // points scored in this visit
    float bestDriftScore = 0.0f;  // best single drift ever ("BestDriftScore")
    std::string levelName = "Garage";  // scene to load on leaving
    vorin::Ref<vorin::Text> earningText;
    std::vector<vorin::Ref<vorin::Graphic>> uiElements;  // every graphic under the manager
    std::vector<vorin::Color> originalColors;            // their colours at start, same order
    vorin::WaitForSeconds waitTwoSeconds{2.0f};
    bool transparentMode = false;  // HUD hidden for photos
    WeatherType currentWeather = WeatherType::Sunny;  // the scene's; the player's stored choice wins
    std::vector<vorin::Ref<vorin::GameObject>> weatherAudios;   // one looping sound each, 0..3
    std::vector<vorin::Ref<vorin::GameObject>> weatherEffects;  // 0 rain, 1 snow
    std::vector<vorin::Ref<vorin::GameObject>> allBoost;  // 0..3 manual boost buttons, 4..7 automatic
    std::vector<vorin::Ref<vorin::Camera>> gameCameras;   // take the draw distance

    // --- tuning panel ---------------------------------------------------------------------------
    vorin::Ref<vorin::Dropdown> typeDropdown;        // drive type: 0 front, 1 rear, 2 four-wheel
    vorin::Ref<vorin::Dropdown> controllerDropdown;  // handling preset, the car's ControllerType 0..7
    vorin::Ref<vorin::Dropdown> engineDropdown;      // engine sound pair
    vorin::Ref<vorin::Dropdown> steeringDropdown;    // the on-screen wheel's range choices (labels)
    std::vector<vorin::AudioClipPtr> lowEngineClips, highEngineClips;  // parallel engine sound pairs
    // One entry per driving aid, in panel order: ABS, stability, steer helper, traction, drift helper.
    std::vector<vorin::Ref<vorin::Toggle>> wheelSystemToggle;
    std::vector<vorin::Ref<vorin::Slider>> wheelSystemSlider;
    std::vector<vorin::Ref<vorin::Text>> wheelSystemValue;
    vorin::Ref<vorin::Text> steeringAngle;  // the wheel's range, "+ Steering Angle : 270°+"
    vorin::Ref<vorin::GameObject> wheelContent, wheelDropdown;  // the panel's containers

    // --- settings -------------------------------------------------------------------------------
    vorin::Ref<GameSettings> settings;  // the settings screen's widgets and their stored values

    // --- language -------------------------------------------------------------------------------
    std::string language = "English";  // or "Turkish"
    TextTable texts;                   // the scene's fixed labels in both languages

    // --- entry points -------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Leaves the scene: "Exit" quits, "Restart" reloads this scene, any other string is a scene.
    void LoadedLevel(const std::string& levelName);
    // "Enter Vehicle" or "Exit Vehicle".
    void EnterExitVehicle(const std::string& enterExitName);
    // "Pause The Game" or "Play The Game".
    void Pause(const std::string& pauseName);
    // "Banner Ad Show", "Banner Ad Hide" or a string for the ad manager; nothing without one.
    void DisplayBanner(const std::string& bannerStatus);
    // Adds this visit's drift money to the stored cash.
    void SaveDatabase();
    // Transparent mode for photos: every HUD graphic not in UIElements turns invisible, or back.
    void HideInspector();
    // The HUD's PHOTO button: a photo while the photo camera is on, else the transparent mode.
    void PhotoButton();
    // "Everything", "Camera", "Settings", "Wheels", "Drift", "Steering" or "Language".
    void UpdateLanguage(const std::string& languageType);
    // The settings screen's language choice: stored, and every text of the scene follows at once.
    void SwitchLanguage(const std::string& chosen);
    // One setting by its type string, or "Everything": applied to the scene and stored.
    void ApplyGameSettings(const std::string& settingType);
    void SetResolutionByRatio(int targetWidth, int targetHeight, float screenRatio, float screenDPI);

    // The weather's sound and effects; the heights are metres above the anchor (see Weather.cpp).
    void SetWeather(int audioIndex, bool audioState, bool isSnowing, bool isSunny, bool effectState, bool isRaining,
                    float rainHeight, float snowHeight);
    // The pause menu's weather choice: 0..4 in WeatherType order, kept under "Weather".
    void ChooseWeather(int weather);

    void SpawnVehicle();
    void Cameras();
    void CurrentWeather();
    void FindTransform();
    void Configurations();
    void ChangeLevel();
    void UpdateDisplay();
    void SpeedoMeter();
    void Drift();
    void UpdateBoostVisual();
    void TurnOffEarning();
    // The grade title of a drift score; empty for 0 and below and exactly on a band boundary.
    static std::string DriftTitle(float score, const std::string& language);

    // On-screen control strings (exact, case-sensitive; unknown strings change nothing).
    void GetAxis(const std::string& axisName);
    void GetKey(const std::string& keyName);
    void GeyKeyInquiry(const std::string& inquiryKeyName);
    void ResetControls();
    // Frame step: scheme visibility and the gear lever.
    void Controls();
    // Physics step: moves vertical and horizontal toward the held buttons.
    void SetAxis();
    // The tuning panel. "transferData" copies the panel's aids to the car, "callingData" the car's
    // to the panel (the car calls it after applying a preset); a switch string flips that aid.
    void WheelSystem(const std::string& key);
    void SetTypeChange();      // drive type and handling preset from their dropdowns
    void SetEngineChange();    // the engine sound pair of the dropdown, when there is one
    void SetSteeringAngle();   // the wheel's range one step on: 150, 180 ... 540, then 150 again
    void SetWheelSystemValue(int i, bool state, float value);

    static void Reflect(vorin::TypeInfo& t);

private:
    // At creation: the settings widgets from the player database, and the driving scene's hooks.
    void LoadSettings();
    // The language's "Wheels" and "Steering" steps (the tuning panel's dropdowns and label).
    void TranslateTuningOptions();
    void TranslateSteering();
    // At start: the car's first four aids and its drive type into the tuning panel.
    void ShowTuning();
    OptionTexts tuningTexts_;
    // What the last search by tag left missing, and the object tree it searched.
    unsigned tagSearchMissing_ = 0;
    unsigned long long tagSearchVersion_ = 0;
    vorin::Routine HideLoadingPanel();
    // The weather the player chose last time, when there is one; the scene's otherwise.
    void LoadStoredWeather();
    vorin::Routine GetOutCarGetIn(std::string queryName);
    // Getting in waits here while the car lies tipped over, until its reset puts it upright.
    vorin::Routine EnterWhenUpright();
    // The keyboard's way in and out (G), beside the buttons.
    void EnterExitKey();
    bool carTransition_ = false;  // getting in or out (or waiting to get in) is under way
    // Camera whichCamera's objects active, every other vehicle camera's inactive.
    void ShowActiveCamera();
    // Adds to "CashMoney" the whole dollars of driftMoney not added yet.
    void PayDriftMoney();
    long long driftMoneyPaid_ = 0;  // whole dollars of driftMoney already in "CashMoney"
    bool uiElementsSetBuilt_ = false;
    std::unordered_set<const vorin::Graphic*> uiElementsSet_;  // built from UIElements
    bool levelChangeStarted_ = false;  // leaving is under way; further taps are ignored
};

}  // namespace dravenna
