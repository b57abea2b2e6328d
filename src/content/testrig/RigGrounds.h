#pragma once
// Test grounds for the physics rig: flat, a constant slope, and a field of gentle bumps. Each top
// surface passes through the world origin.
#include "vorin/core/GameObject.h"

namespace dravenna {

// A flat square of side `size` m, top at y = 0.
vorin::GameObject* BuildFlatGround(float size = 1000.0f);
// A slope rising along +Z by `gradePercent` (10 = 10 m per 100 m), `length` m long.
vorin::GameObject* BuildSlopeGround(float gradePercent, float length = 400.0f, float width = 100.0f);
// A triangle-mesh field of sine bumps (`amplitude` m high, `wavelength` m apart), centred on the
// origin.
vorin::GameObject* BuildBumpyGround(float size = 200.0f, float amplitude = 0.05f, float wavelength = 4.0f);

}  // namespace dravenna
