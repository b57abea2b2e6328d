/*
 * Drives the scene manager from two clocks. The frame step runs look-ups, weather, settings,
 * cameras, controls and dashboard in a fixed order, while the physics step advances the drift
 * score and the driver axes. Both work on the same member fields, so a frame sees the axes as the
 * last physics step left them.
 */
#include "game/driving/MainManager.h"

#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void MainManager::Update() {
    FindTransform();
    CurrentWeather();
    Configurations();
    Cameras();
    // Sets isReverse from the gear lever, so it runs before the dashboard step.
    Controls();
    SpeedoMeter();
}

void MainManager::FixedUpdate() {
    Drift();
    // Moves the axes by 4 units per second times the step: at 0.02 s that is 0.08, so a full press
    // takes 13 steps.
    SetAxis();
}

void MainManager::Reflect(TypeInfo& t) {
    using M = MainManager;
    // Registers plain values only, some of them inherited from DriverInputs; the object references
    // are left out.
    VORIN_FIELDS(t, M, ControllerChoise, vertical, horizontal, mobileController, isReverse, isHuman, jump,
                       crouch, run, walk, gas, reverse, left, right, handbrake, brake, burnout, hundred,
                       pause, kamera, drift, reset, lights, ignition, slowy, boost, leftindicator,
                       rightindicator, middleindicator, trailer, transmission, quillonGames, vehicleDatabase,
                       vehicleCharacterDistance, CameraTypeChoise, whichCamera, isOutOfFuel, isInVehicle,
                       earningActive, earningTimer, driftScore, driftTime, driftMoney, driftResult,
                       bestDriftScore, levelName, transparentMode, language, currentWeather, cameraTimer,
                       cameraTextActive);
    VORIN_METHODS(t, M, LoadedLevel, EnterExitVehicle, Pause, DisplayBanner, SaveDatabase, HideInspector, PhotoButton,
                        UpdateLanguage, ChooseWeather, ApplyGameSettings, SwitchLanguage, GetAxis, GetKey,
                        GeyKeyInquiry, ResetControls, WheelSystem, SetTypeChange, SetEngineChange, SetSteeringAngle);
}

}  // namespace dravenna
