#pragma once
// What the driver sees from the seat beyond the wheel and the dashboard: an instrument cluster
// with a speed and a rev dial under a hood, A-pillars along the windscreen, a rear-view mirror,
// door panels and a centre console. Sized from the car's own cabin outline.
#include "content/vehicles/CarBody.h"
#include "content/vehicles/CarDesign.h"

namespace dravenna {

// The cockpit camera's point relative to the driver's seat cushion, m, and its downward look, deg.
// At the seated driver's eyes, with the wheel at arm's length in front.
inline constexpr vorin::Vector3 kCockpitEye{0.0f, 0.53f, 0.05f};
inline constexpr float kCockpitEyePitch = 4.0f;

struct CarCockpitParts {
    vorin::Transform* speedNeedle = nullptr;  // needle pivots; +Z points at the driver's eyes
    vorin::Transform* revNeedle = nullptr;
};

CarCockpitParts BuildCarCockpit(const CarDesign& design, vorin::Transform* body, const CarLook& look);

}  // namespace dravenna
