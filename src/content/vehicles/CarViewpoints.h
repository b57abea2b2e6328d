#pragma once
// Where the photo and cinematic rigs stand around a catalogue car, worked out from its outline so
// a long truck and a short hatchback are both framed whole.
#include <vector>

#include "content/vehicles/CarDesign.h"
#include "vorin/core/Vector.h"

namespace dravenna {

struct CarViewpoints {
    std::vector<vorin::Vector3> photoPositions;  // camera local positions in the car's frame, m
    std::vector<vorin::Vector3> photoRotations;  // local Euler angles, deg, same index
    float cinematicHeight = 1.2f;                // m the cinematic camera stands above the car's origin
    float cinematicPitch = 4.0f;                 // deg it looks down
};

CarViewpoints MakeCarViewpoints(const CarDesign& design);

}  // namespace dravenna
