// The driver's inputs: the scene manager's merged on-screen flags on a phone, the keyboard on a
// computer. Both end in the same steerInput, motorInput and key flags.
#include "game/touch/SteeringWheel.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {
constexpr float kKeySteerRate = 5.0f;   // steer input per second at rest
constexpr float kKeySteerSpeed = 8.0f;  // m/s: the rate is half at this speed, a third at twice it
}  // namespace

void VehicleController::Controls() {
    DriverInputs* d = driver();
    if (!d) return;
    if (d->mobileController) ManagerControls();
    else KeyboardControls();
}

void VehicleController::SmoothSteerInput(float target) {
    steerInput = Mathf::Clamp(steerInput + (target - steerInput) * Mathf::Clamp01(Time::deltaTime() * 25.0f), -1.0f, 1.0f);
}

void VehicleController::SetMotorInputFromThrottle(float vertical) {
    // Reverse input first brakes the car to rest (see GateReverse); a gear change passes at most 0.1.
    const float gated = GateReverse(Mathf::Clamp(vertical, -1.0f, 1.0f));
    motorInput = changingGear ? Mathf::Min(gated, 0.1f) : gated;
}

// Keys are all or nothing, so the keyboard's steering moves toward the key's target at a rate that
// falls with speed (and returns toward the centre twice as fast): full lock in a fifth of a second
// when parking, a correction you can hold at drifting speed.
void VehicleController::KeyboardSteer(float target) {
    const float speed = carRigidbody ? carRigidbody->velocity().magnitude() : 0.0f;
    float rate = kKeySteerRate / (1.0f + speed / kKeySteerSpeed);
    if (steerInput * (target - steerInput) < 0.0f) rate *= 2.0f;
    steerInput = Mathf::Clamp(Mathf::MoveTowards(steerInput, target, rate * Time::deltaTime()), -1.0f, 1.0f);
}

void VehicleController::ManagerControls() {
    const DriverInputs& m = *driver();
    switch (m.ControllerChoise) {
        case DriverInputs::ControllerType::Buttons:
            SmoothSteerInput(m.horizontal);
            SetMotorInputFromThrottle(m.vertical);
            break;
        case DriverInputs::ControllerType::Steering: {
            if (SteeringWheel* wheel = m.steeringWheel) {
                const float range = wheel->steeringWheelMaximumsteerAngle;
                const float target = range != 0.0f ? Mathf::Clamp(wheel->steeringWheelAngle / range, -1.0f, 1.0f) : 0.0f;
                SmoothSteerInput(target);
            }
            SetMotorInputFromThrottle(m.vertical);
            break;
        }
        case DriverInputs::ControllerType::Automatic: {
            SmoothSteerInput(m.horizontal);
            // The throttle is always on; the reverse button turns it round and a burnout in
            // place holds it off.
            const float gated = GateReverse(spinNeutral ? 0.0f : (m.reverse ? -1.0f : 1.0f));
            motorInput = changingGear ? Mathf::Min(gated, 0.1f) : gated;
            break;
        }
        case DriverInputs::ControllerType::Accelerometer:
            SmoothSteerInput(3.0f * Input::acceleration().x);
            SetMotorInputFromThrottle(m.vertical);
            break;
        default:
            return;  // an unknown scheme updates nothing at all
    }

    if (m.ControllerChoise == DriverInputs::ControllerType::Automatic) {
        // Always-on throttle makes a slow brake press mean "stop and reverse", so the brake only
        // engages when the press starts above 5 m/s, and then holds while it stays pressed.
        brakeKey = m.brake && (brakeKey || lastVelocity > 5.0f);
    } else {
        brakeKey = m.brake;
    }
    handbrakeKey = m.handbrake;
    burnoutKey = m.burnout;
    boostKey = m.boost;
    startEngineKey = m.ignition;
    resetKey = m.reset;
    headLightsKey = m.lights;
    leftIndicatorKey = m.leftindicator;
    rightIndicatorKey = m.rightindicator;
    middleIndicatorKey = m.middleindicator;
}

void VehicleController::KeyboardControls() {
    const bool onFoot = driver()->isHuman;
    const float vertical = onFoot ? 0.0f : Input::GetAxis("Vertical");
    const float horizontal = onFoot ? 0.0f : Input::GetAxis("Horizontal");
    KeyboardSteer(horizontal);
    SetMotorInputFromThrottle(vertical);

    brakeKey = Input::GetKey(KeyCode::LeftShift);
    handbrakeKey = Input::GetKey(KeyCode::Space);
    burnoutKey = Input::GetKey(KeyCode::LeftAlt);
    // Boost latches on the press so the boost reserve can cut it; it stays off until pressed again.
    if (Input::GetKeyDown(KeyCode::F)) boostKey = true;
    else if (Input::GetKeyUp(KeyCode::F)) boostKey = false;
    startEngineKey = Input::GetKeyDown(KeyCode::T);
    // On foot R changes the walker's view; it must not also pick the parked car up.
    resetKey = !onFoot && Input::GetKeyDown(KeyCode::R);
    if (Input::GetKeyDown(KeyCode::L)) headLightsKey = !headLightsKey;
    if (Input::GetKeyDown(KeyCode::Q)) leftIndicatorKey = !leftIndicatorKey;
    if (Input::GetKeyDown(KeyCode::E)) rightIndicatorKey = !rightIndicatorKey;
    if (Input::GetKeyDown(KeyCode::Z)) middleIndicatorKey = !middleIndicatorKey;
}

}  // namespace dravenna
