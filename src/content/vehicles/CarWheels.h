#pragma once
// The per-wheel alignment components that carry a car's colliders and move its wheel meshes.
#include <array>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/WheelCollider.h"

namespace dravenna {

class VehicleController;

// A WheelAlignment on each collider's object moving `meshHolders[i]` (the "WheelMesh??" objects
// under "Wheels Mesh", beside the colliders rather than under them, whose children are the wheel
// models), and the car's three wheel lists filled in FL, FR, RL, RR order.
void AttachWheelAlignments(VehicleController& car, const std::array<vorin::WheelCollider*, 4>& colliders,
                           const std::array<vorin::Transform*, 4>& meshHolders);

}  // namespace dravenna
