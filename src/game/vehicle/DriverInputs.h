#pragma once
// What the car reads of its driver, as one plain set of values: the control scheme, the two axes
// and the flags the on-screen controls, tilt, the keyboard choice and automation scripts write.
// The driving scene's manager carries these fields under these names (it derives from this),
// so every producer keeps writing the same ones; the car reads them through this view and so
// needs nothing of the driving scene. One-shot flags (ignition, reset) are cleared by the car
// once it has acted on them; boost and kamera are written back for the HUD and the cameras.
#include <functional>

#include "vorin/core/Ref.h"

namespace dravenna {

class SteeringWheel;

struct DriverInputs {
    // The on-screen control scheme; not the car's handling preset of the same name.
    enum class ControllerType { Buttons = 0, Steering = 1, Automatic = 2, Accelerometer = 3 };

    ControllerType ControllerChoise = ControllerType::Buttons;  // from the "Controls" setting
    vorin::Ref<SteeringWheel> steeringWheel;  // the on-screen wheel (Steering scheme)
    float vertical = 0.0f;    // throttle axis, -1 reverse .. 1 forward
    float horizontal = 0.0f;  // steering axis, -1 left .. 1 right

    bool mobileController = true;  // on-screen controls; false: the car reads the keyboard
    bool isHuman = false;          // the player is on foot
    bool reverse = false;          // the automatic scheme's reverse button is held
    bool handbrake = false, brake = false, burnout = false, boost = false;
    bool ignition = false, reset = false, lights = false, kamera = false;
    bool leftindicator = false, rightindicator = false, middleindicator = false;

    // Called after the car has applied a handling preset, so a tuning panel can show the aid
    // settings it wrote. Empty: nobody listens.
    std::function<void()> handlingApplied;

protected:
    DriverInputs() = default;
    ~DriverInputs() = default;
};

}  // namespace dravenna
