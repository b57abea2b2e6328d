#pragma once
// Builds a whole catalogue car from its design into a template root:
//
//   <root>  tag "Player": Rigidbody, VehicleController, ModificationController
//     ConfigurableJoints/Chassis  (tag "Chassis", the part that leans)
//       Vehicle/Car/Body  (painted; Glass 0, Glass 1, Cabin, Driver tagged "Character", ...)
//       Vehicle/Modifications/{Hoods, Roofs, Spoilers}
//       Follow  (tag "Follow")
//     Collider/{Collision Box, Collision Mesh}
//     Wheels/Wheel FL .. Wheel RR  (wheel colliders)
//     Wheels Mesh/WheelMeshFL/WheelFrontLeft ..  (visible wheels)
//     Wheel Models  (inactive: the rims the garage can fit)
//     Substrate/Mesh  (neon projector)
//     Interior Pivot/Interior (tag "Interior"), Center of Mass (tag "CenterofMass"), Lights, Exhaust, Effects,
//     Sounds, and on a tow truck "Trailer Slot".
#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"

namespace dravenna {

// Where a towed trailer couples to the truck that carries the slot.
inline constexpr const char* kTrailerSlotName = "Trailer Slot";
// The flag key prefix under which the garage records that a car's defaults were written.
inline constexpr const char* kLoadDefaultDatabasePrefix = "Load Default Vehicle ";

// The windows' render layer: the cockpit camera looks through the glass instead of at its tint.
inline constexpr int kVehicleGlassLayer = 9;

// Fills `root` with the car of `design` and returns it.
vorin::GameObject* BuildCar(const CarDesign& design, vorin::GameObject& root);

}  // namespace dravenna
