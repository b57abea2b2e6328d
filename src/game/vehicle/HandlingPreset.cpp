#include "game/vehicle/HandlingPreset.h"

#include <array>

namespace dravenna {

namespace {

constexpr bool on = true;
constexpr bool off = false;

// Columns: start angle, lock, sensitivity, angular drag, wheel stiffness, drift helper, anti-lock,
// stability, steer helper, traction helper; the five switches (anti-lock, stability, steer,
// traction, drift); drift camera; forward curve {extremum slip, value, asymptote slip, value,
// stiffness}; sideways curve (its stiffness is replaced by the wheel stiffness).
const std::array<HandlingPreset, 8> kPresets = {{
    // Simulator: planted, rear a little stiffer than the front, stability control on.
    {40, 10, 100, 1.75f, 2, 1, 0.5f, 0.5f, 0.6f, 0.1f, on, on, on, off, off, false,
     {0.4f, 1, 0.8f, 0.75f, 1.75f}, {0.25f, 1, 0.5f, 0.75f, 2}},
    // Drift: low angular drag and soft sides so the tail comes round; the drift helper steers drag.
    {30, 10, 100, 0.75f, 1, 1, 0.5f, 0.5f, 0.25f, 0.1f, on, off, on, off, on, true,
     {0.4f, 1, 0.8f, 0.5f, 1.75f}, {0.25f, 1, 0.5f, 0.75f, 1}},
    // DriftPro: counter-steers by the rear slip and trades grip for sideways speed every frame.
    {30, 20, 100, 0.75f, 1.5f, 1, 0.5f, 0.5f, 0.25f, 0.1f, off, off, off, off, off, true,
     {0.25f, 1, 0.8f, 0.75f, 1.5f}, {0.35f, 1, 0.5f, 0.75f, 1.5f}},
    // Arcade: speed- and steer-dependent drag, traction helper on.
    {40, 10, 100, 1.75f, 2, 1, 0.5f, 0.07f, 0.6f, 0.1f, on, off, off, on, off, false,
     {0.4f, 1, 0.8f, 0.5f, 1.75f}, {0.2f, 1, 0.5f, 0.75f, 2}},
    // Fun: loose rear off-throttle through the drift helper.
    {30, 10, 100, 1, 1.75f, 1, 0.5f, 0.5f, 0.25f, 0.1f, on, off, off, off, on, false,
     {0.4f, 1, 0.8f, 0.5f, 1.75f}, {0.25f, 1, 0.5f, 0.75f, 1.75f}},
    // Driver: stiff sides, a short steering lock.
    {30, 7, 100, 0.75f, 3, 1, 0.5f, 0.02f, 0.4f, 0.1f, on, on, off, off, off, false,
     {0.4f, 1, 0.8f, 0.75f, 1.5f}, {0.25f, 1, 0.5f, 0.75f, 3}},
    // Classic: wide, high curves whose sideways part fades while the car slides.
    {30, 10, 100, 1.75f, 2, 1, 0.5f, 0.1f, 0.5f, 0.25f, on, on, on, off, off, false,
     {1, 2.5f, 1, 2, 1}, {1.1f, 3, 1, 2, 2}},
    // Default.
    {40, 10, 100, 1.5f, 2, 1, 0.5f, 0.5f, 0.6f, 0.1f, off, off, on, off, off, false,
     {0.4f, 1, 0.8f, 0.75f, 1.75f}, {0.25f, 1, 0.5f, 0.75f, 2}},
}};

}  // namespace

const HandlingPreset& HandlingPresetFor(VehicleController::ControllerType type) {
    int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(kPresets.size())) i = static_cast<int>(VehicleController::ControllerType::Default);
    return kPresets[static_cast<size_t>(i)];
}

}  // namespace dravenna
