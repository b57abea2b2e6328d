#pragma once
// The visible wheels of a car and the per-wheel alignment components that carry its colliders.
#include <array>

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/WheelCollider.h"

namespace dravenna {

class VehicleController;

struct WheelLook {
    float radius = 0.31f;  // m, the tyre's outer radius (the collider's radius)
    float width = 0.21f;   // m
    int model = 0;         // the rim design (WheelModels.h)
};

// Hangs the wheel meshes under "Wheels Mesh/WheelMeshFL/WheelFrontLeft" (FR, RL, RR likewise),
// puts a WheelAlignment on each collider's object and fills the car's three wheel lists.
// `colliders` are front-left, front-right, rear-left, rear-right. A mesh the builder hung under a
// collider object as "Mesh" is retired: the alignment places the visible wheel from now on. The
// car's VehicleController must already be on `root`.
void AttachCarWheels(vorin::GameObject& root, const std::array<vorin::WheelCollider*, 4>& colliders,
                     const WheelLook& look);

// For builders that hang the wheel meshes themselves: a WheelAlignment on each collider's object
// moving `meshHolders[i]` (the "WheelMesh??" objects, beside the colliders rather than under them),
// and the car's three wheel lists filled in FL, FR, RL, RR order.
void AttachWheelAlignments(VehicleController& car, const std::array<vorin::WheelCollider*, 4>& colliders,
                           const std::array<vorin::Transform*, 4>& meshHolders);

}  // namespace dravenna
