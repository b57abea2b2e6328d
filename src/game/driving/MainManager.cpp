#include "game/driving/MainManager.h"

#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

// Weather and camera switching join between these steps as they arrive (weather after the
// lookups, cameras after Configurations).
void MainManager::Update() {
    FindTransform();
    Configurations();
    Controls();
    SpeedoMeter();
}

void MainManager::FixedUpdate() {
    Drift();
    SetAxis();
}

void MainManager::Reflect(TypeInfo& t) {
    using M = MainManager;
    VORIN_FIELD(t, M, ControllerChoise);
    VORIN_FIELD(t, M, vertical);
    VORIN_FIELD(t, M, horizontal);
    VORIN_FIELD(t, M, mobileController);
    VORIN_FIELD(t, M, isReverse);
    VORIN_FIELD(t, M, isHuman);
    VORIN_FIELD(t, M, jump);
    VORIN_FIELD(t, M, crouch);
    VORIN_FIELD(t, M, run);
    VORIN_FIELD(t, M, walk);
    VORIN_FIELD(t, M, gas);
    VORIN_FIELD(t, M, reverse);
    VORIN_FIELD(t, M, left);
    VORIN_FIELD(t, M, right);
    VORIN_FIELD(t, M, handbrake);
    VORIN_FIELD(t, M, brake);
    VORIN_FIELD(t, M, burnout);
    VORIN_FIELD(t, M, hundred);
    VORIN_FIELD(t, M, pause);
    VORIN_FIELD(t, M, kamera);
    VORIN_FIELD(t, M, drift);
    VORIN_FIELD(t, M, reset);
    VORIN_FIELD(t, M, lights);
    VORIN_FIELD(t, M, ignition);
    VORIN_FIELD(t, M, slowy);
    VORIN_FIELD(t, M, boost);
    VORIN_FIELD(t, M, leftindicator);
    VORIN_FIELD(t, M, rightindicator);
    VORIN_FIELD(t, M, middleindicator);
    VORIN_FIELD(t, M, trailer);
    VORIN_FIELD(t, M, transmission);
    VORIN_FIELD(t, M, quillonGames);
    VORIN_FIELD(t, M, vehicleDatabase);
    VORIN_FIELD(t, M, vehicleCharacterDistance);
    VORIN_FIELD(t, M, CameraTypeChoise);
    VORIN_FIELD(t, M, whichCamera);
    VORIN_FIELD(t, M, isOutOfFuel);
    VORIN_FIELD(t, M, isInVehicle);
    VORIN_FIELD(t, M, earningActive);
    VORIN_FIELD(t, M, earningTimer);
    VORIN_FIELD(t, M, driftScore);
    VORIN_FIELD(t, M, driftTime);
    VORIN_FIELD(t, M, driftMoney);
    VORIN_FIELD(t, M, driftResult);
    VORIN_FIELD(t, M, bestDriftScore);
    VORIN_FIELD(t, M, levelName);
    VORIN_FIELD(t, M, transparentMode);
    VORIN_FIELD(t, M, language);
    VORIN_FIELD(t, M, currentWeather);
    VORIN_METHOD(t, M, LoadedLevel);
    VORIN_METHOD(t, M, EnterExitVehicle);
    VORIN_METHOD(t, M, Pause);
    VORIN_METHOD(t, M, DisplayBanner);
    VORIN_METHOD(t, M, SaveDatabase);
    VORIN_METHOD(t, M, HideInspector);
    VORIN_METHOD(t, M, UpdateLanguage);
    VORIN_METHOD(t, M, GetAxis);
    VORIN_METHOD(t, M, GetKey);
    VORIN_METHOD(t, M, GeyKeyInquiry);
    VORIN_METHOD(t, M, ResetControls);
    VORIN_METHOD(t, M, WheelSystem);
}

}  // namespace dravenna
