#pragma once
// Fits the car's damage: every outside panel of the body, the modification parts and the lamp
// glass is listed as dentable, and big flat panels are cut into smaller triangles first so a
// dent has vertices to move (a bonnet that is one quad could only ever move its corners).
#include <memory>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/render/Mesh.h"
#include "game/vehicle/StillPartsBatch.h"

namespace dravenna {

// Longest triangle edge a dentable panel keeps, m.
inline constexpr float kDentEdgeLength = 0.45f;

// A copy of `mesh` with every triangle split into four, as often as it takes (at most twice) to
// bring the longest edge under `maxEdge`. Every triangle keeps its own three vertices (flat
// shading) and the same uniform split everywhere keeps shared edges watertight.
std::shared_ptr<vorin::Mesh> SubdividedForDents(const vorin::Mesh& mesh, float maxEdge = kDentEdgeLength);

// Adds the DamageSystem to a built car and lists its dentable parts. Returns, for every part that
// was cut up, the same faces uncut, which the car's merged still parts draw while it is undented.
std::vector<PlainShape> AttachCarDamage(vorin::GameObject& root);

}  // namespace dravenna
