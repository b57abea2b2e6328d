#pragma once
// Everything a car shows and sounds beyond its body and wheels: the exhaust effects (idle puffs, heavy
// smoke, boost flame, the periodic fire), the effect templates the wheels and crashes spawn (tyre
// smoke, dirt, sparks) and the car's sound sources (engine loops of one engine character, starter,
// gears, wind, brakes, tyre slip on two surfaces, indicator, crash).
#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Vector.h"

namespace dravenna {

inline constexpr const char* kTyreSmokeTemplate = "Tyre Smoke";
inline constexpr const char* kTyreDirtTemplate = "Tyre Dirt";
inline constexpr const char* kImpactSparksTemplate = "Impact Sparks";

struct CarEffectsLook {
    vorin::Vector3 exhaustPosition{-0.45f, -0.12f, -2.0f};  // m, car frame: the tip's open end
    // Turns the effects' +Z out of the tip (backwards and a little down for a rear exhaust).
    vorin::Quaternion exhaustRotation = vorin::Quaternion::Euler(-5.0f, 180.0f, 0.0f);
    std::string engine = "Inline4";  // an engine character of the sound kit: Inline4, V6, V8, Diesel6
};

// The effect objects of one car, for its VehicleController's fields of the same roles.
struct CarEffectObjects {
    // Under "Exhaust Effects" at the tip: idle puffs, heavy smoke (under its own parent), the boost
    // flame and the exhaust fire (both hidden until the car shows them).
    vorin::GameObject *normalGas = nullptr, *heavyGas = nullptr, *boostGas = nullptr, *fireGas = nullptr;
    // Hidden stand-ins under "Effect Templates" of the templates the wheels and crashes spawn.
    vorin::GameObject *spark = nullptr, *asphaltSmoke = nullptr, *grassDirt = nullptr;
};

// Registers the spawned effect templates (smoke, dirt, sparks); safe to call more than once.
void RegisterCarEffectTemplates();

// Builds the exhaust effects and the effect stand-ins under `car` (and registers the templates);
// the builder hands the objects to the VehicleController's fields of the same roles.
CarEffectObjects BuildCarEffects(const CarEffectsLook& look, vorin::Transform* car);

// The car's sound sources under "Car Sounds", wired into its VehicleController: the engine loops of
// `engine`, starter, gear, wind, brake squeal, the shared tyre-slip source with its asphalt and
// grass clips, indicator and crash. Sources the builder assigned to those fields before are retired.
void AttachCarSounds(vorin::GameObject& root, const std::string& engine);

}  // namespace dravenna
