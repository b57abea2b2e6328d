#pragma once
// The first car of the catalogue: a small, tall, short hatchback with a buzzy four-cylinder,
// rear-wheel drive and the stock tuning. Scenes and tests that need "a car" use this one.
#include "vorin/core/GameObject.h"

namespace dravenna {

inline constexpr const char* kStarterHatchTemplate = "Starter Hatch";

// Fills `root` with the car: body, cabin, lamps, wheels, exhaust, effects, sounds, the
// VehicleController with its template values and the modification data.
void BuildStarterHatch(vorin::GameObject& root);

// Height of the car's origin above flat ground when it rests on its springs, m.
float StarterHatchRestHeight();

}  // namespace dravenna
