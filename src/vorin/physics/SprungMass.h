#pragma once
// Shares a body's mass among its wheels so that the shares sum to the mass and balance about the
// centre of mass in the ground plane (x and z of the body frame): the share closest to equal that
// keeps the body level at rest.
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {

// offsets: wheel positions minus the centre of mass, body frame (y is ignored). Returns kg each.
std::vector<float> ComputeSprungMasses(const std::vector<Vector3>& offsets, float totalMass);

}  // namespace vorin
