#pragma once
// The places to play: the drift pad (a large painted asphalt square), the ramp park with table-top
// ramps 1, 2 and 3 m high, and the dirt area with humps. Ramps are static triangle meshes so the
// wheels roll up a smooth face.
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {
class Transform;
}

namespace dravenna::townmap {

class GroundColliders;
class StaticBatch;

struct RampInfo {
    vorin::Vector3 start;  // middle of the low edge, on the ground, m
    float yaw = 0;         // degrees; the ramp rises along its forward direction
    float height = 0;      // m
    float length = 0;      // m, foot to foot
};

// Ramps in the order they are built (the ramp park's three, then the dirt humps).
std::vector<RampInfo> StuntRamps();

void BuildStuntAreas(vorin::Transform* parent, StaticBatch& batch, GroundColliders& ground);

}  // namespace dravenna::townmap
