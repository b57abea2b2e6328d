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
    t.Field("ControllerChoise", &M::ControllerChoise);
    t.Field("vertical", &M::vertical);
    t.Field("horizontal", &M::horizontal);
    t.Field("mobileController", &M::mobileController);
    t.Field("isReverse", &M::isReverse);
    t.Field("isHuman", &M::isHuman);
    t.Field("jump", &M::jump);
    t.Field("crouch", &M::crouch);
    t.Field("run", &M::run);
    t.Field("walk", &M::walk);
    t.Field("gas", &M::gas);
    t.Field("reverse", &M::reverse);
    t.Field("left", &M::left);
    t.Field("right", &M::right);
    t.Field("handbrake", &M::handbrake);
    t.Field("brake", &M::brake);
    t.Field("burnout", &M::burnout);
    t.Field("hundred", &M::hundred);
    t.Field("pause", &M::pause);
    t.Field("kamera", &M::kamera);
    t.Field("drift", &M::drift);
    t.Field("reset", &M::reset);
    t.Field("lights", &M::lights);
    t.Field("ignition", &M::ignition);
    t.Field("slowy", &M::slowy);
    t.Field("boost", &M::boost);
    t.Field("leftindicator", &M::leftindicator);
    t.Field("rightindicator", &M::rightindicator);
    t.Field("middleindicator", &M::middleindicator);
    t.Field("trailer", &M::trailer);
    t.Field("transmission", &M::transmission);
    t.Field("quillonGames", &M::quillonGames);
    t.Field("vehicleDatabase", &M::vehicleDatabase);
    t.Field("vehicleCharacterDistance", &M::vehicleCharacterDistance);
    t.Field("CameraTypeChoise", &M::CameraTypeChoise);
    t.Field("whichCamera", &M::whichCamera);
    t.Field("isOutOfFuel", &M::isOutOfFuel);
    t.Field("isInVehicle", &M::isInVehicle);
    t.Field("earningActive", &M::earningActive);
    t.Field("earningTimer", &M::earningTimer);
    t.Field("driftScore", &M::driftScore);
    t.Field("driftTime", &M::driftTime);
    t.Field("driftMoney", &M::driftMoney);
    t.Field("driftResult", &M::driftResult);
    t.Field("bestDriftScore", &M::bestDriftScore);
    t.Field("levelName", &M::levelName);
    t.Field("transparentMode", &M::transparentMode);
    t.Field("language", &M::language);
    t.Field("currentWeather", &M::currentWeather);
    t.Method("LoadedLevel", &M::LoadedLevel);
    t.Method("EnterExitVehicle", &M::EnterExitVehicle);
    t.Method("Pause", &M::Pause);
    t.Method("DisplayBanner", &M::DisplayBanner);
    t.Method("SaveDatabase", &M::SaveDatabase);
    t.Method("HideInspector", &M::HideInspector);
    t.Method("UpdateLanguage", &M::UpdateLanguage);
    t.Method("GetAxis", &M::GetAxis);
    t.Method("GetKey", &M::GetKey);
    t.Method("GeyKeyInquiry", &M::GeyKeyInquiry);
    t.Method("ResetControls", &M::ResetControls);
    t.Method("WheelSystem", &M::WheelSystem);
}

}  // namespace dravenna
