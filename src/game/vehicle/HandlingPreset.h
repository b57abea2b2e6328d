#pragma once
// What one handling preset writes when it is selected: the steering range, the angular drag, the
// aid strengths and switches, and the tyre curves every wheel gets. Authored values, never state.
#include "vorin/physics/WheelFrictionCurve.h"
#include "game/vehicle/VehicleController.h"

namespace dravenna {

struct HandlingPreset {
    float steeringAngleStart;    // deg, steer angle at standstill
    float steeringLock;          // deg, steer angle at high speed
    float steeringSensitivity;   // speed scale of the steer-angle shrink
    float angularDrag;           // 1/s
    float wheelStiffness;        // sideways curve stiffness
    float driftHelper;
    float antiLockBrake;
    float electronicStability;
    float steerHelper;
    float tractionHelper;
    bool setAntiLockBrake;
    bool setElectronicStability;
    bool setSteerHelper;
    bool setTractionHelper;
    bool setDriftHelper;
    bool driftCamera;            // also asks the scene manager for the drift camera
    vorin::WheelFrictionCurve forward;   // every wheel's forward curve, stiffness included
    vorin::WheelFrictionCurve sideways;  // every wheel's sideways curve; stiffness = wheelStiffness
};

// The preset of a type; an out-of-range type reads as Default.
const HandlingPreset& HandlingPresetFor(VehicleController::ControllerType type);

}  // namespace dravenna
