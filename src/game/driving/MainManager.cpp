#include "game/driving/MainManager.h"

#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

// The scene manager's other frame steps (reference lookup, weather, configuration, cameras,
// dashboard) join around Controls in that order as they arrive.
void MainManager::Update() { Controls(); }

// Drift scoring joins before SetAxis.
void MainManager::FixedUpdate() { SetAxis(); }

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
    t.Method("GetAxis", &M::GetAxis);
    t.Method("GetKey", &M::GetKey);
    t.Method("GeyKeyInquiry", &M::GeyKeyInquiry);
    t.Method("ResetControls", &M::ResetControls);
    t.Method("WheelSystem", &M::WheelSystem);
}

}  // namespace dravenna
