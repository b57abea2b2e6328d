#pragma once
// The four wheel colliders under "Wheels" (FL, FR, RL, RR, springs tuned to each wheel's share of
// the mass) and the visible wheels under "Wheels Mesh/WheelMesh??/Wheel*": the objects the wheel
// alignment moves and the garage re-skins with another wheel model.
#include <array>

#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/WheelCollider.h"

namespace dravenna {

struct CarAxleParts {
    std::array<vorin::WheelCollider*, 4> colliders{};  // FL, FR, RL, RR
    std::array<vorin::Transform*, 4> meshHolders{};     // "WheelMeshFL" ...: placed on the contact
    std::array<vorin::GameObject*, 4> wheelModels{};    // "WheelFrontLeft" ...: mesh and materials
};

// Object names per wheel, FL, FR, RL, RR.
inline constexpr std::array<const char*, 4> kWheelColliderNames = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
inline constexpr std::array<const char*, 4> kWheelHolderNames = {"WheelMeshFL", "WheelMeshFR", "WheelMeshRL",
                                                                 "WheelMeshRR"};
inline constexpr std::array<const char*, 4> kWheelModelNames = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft",
                                                                "WheelRearRight"};

CarAxleParts BuildCarAxles(const CarDesign& design, vorin::Transform* car);

}  // namespace dravenna
