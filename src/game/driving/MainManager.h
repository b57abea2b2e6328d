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
#include <string>
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/ui/Scrollbar.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class VehicleController;
class SteeringWheel;

class MainManager final : public vorin::Component {
    VORIN_COMPONENT(MainManager)
public:
    // The on-screen control scheme; not the car's handling preset of the same name.
    enum class ControllerType { Buttons = 0, Steering = 1, Automatic = 2, Accelerometer = 3 };
    enum class CameraType { Normal = 0, Overhead = 1, Drift = 2, Interior = 3, Show = 4, Cinematic = 5, Photo = 6, Orbit = 7, Closer = 8 };
    enum class WeatherType { Sunny = 0, Rainy = 1, Snowy = 2, Canny = 3, Mixed = 4 };

    vorin::Ref<VehicleController> vehicle;  // the spawned car's controller

    // --- driver input -------------------------------------------------------------------------
    ControllerType ControllerChoise = ControllerType::Buttons;  // from the "Controls" setting
    vorin::Ref<SteeringWheel> steeringWheel;  // the on-screen wheel
    vorin::Ref<vorin::GameObject> buttonUI, steeringUI, automaticUI, accelerometerUI;  // scheme roots
    float vertical = 0.0f;    // throttle axis, -1 reverse .. 1 forward
    float horizontal = 0.0f;  // steering axis, -1 left .. 1 right

    // The 27 flags. Hold flags follow their "X Active"/"X Inactive" strings; one-shots stay set
    // until their reader clears them; toggles flip per tap.
    bool mobileController = true;  // on-screen controls; false: the car reads the keyboard
    bool isReverse = false;        // the gear lever is in reverse (dashboard)
    bool isHuman = false;          // the player is on foot
    bool jump = false, crouch = false, run = false, walk = false;
    bool gas = false, reverse = false, left = false, right = false;
    bool handbrake = false, brake = false, burnout = false, hundred = false;
    bool pause = false, kamera = false, drift = false, reset = false;
    bool lights = false, ignition = false, slowy = false, boost = false;
    bool leftindicator = false, rightindicator = false, middleindicator = false, trailer = false;

    // Parallel per pedal layout; one gear lever per scheme (0 buttons, 1 wheel, 2 tilt).
    std::vector<vorin::Ref<vorin::GameObject>> gasButtons;
    std::vector<vorin::Ref<vorin::Scrollbar>> gearScrollbar;
    std::vector<vorin::Ref<vorin::GameObject>> reverseButtons;
    std::vector<vorin::Ref<vorin::GameObject>> brakeButtons;
    std::vector<vorin::Ref<vorin::GameObject>> automaticButtons;
    int transmission = 0;  // index of the gear lever in use

    // --- entry points -------------------------------------------------------------------------
    void Update() override;
    void FixedUpdate() override;

    // On-screen control strings (exact, case-sensitive; unknown strings change nothing).
    void GetAxis(const std::string& axisName);
    void GetKey(const std::string& keyName);
    void GeyKeyInquiry(const std::string& inquiryKeyName);
    void ResetControls();
    // Frame step: scheme visibility and the gear lever.
    void Controls();
    // Physics step: moves vertical and horizontal toward the held buttons.
    void SetAxis();
    // The tuning panel's link to the car's aid settings ("callingData" after a preset).
    void WheelSystem(const std::string& key);

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
