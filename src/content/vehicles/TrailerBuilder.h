#pragma once
// The box trailer "Hauler V8" tows, as a template of its own (it is not in the catalogue):
//
//   <root>  tag "Trailer": Rigidbody, TrailerTruck
//     Body/{Box, Stripe Left, Stripe Right, Rails, Kingpin Plate, Bumper, Tail Lamps, Stand ...}
//     Collider/{Box, Nose, Stand}
//     Wheels/Wheel 1L .. Wheel 2R  (wheel colliders, axle pairs, left first)
//     Wheels Mesh/...              (visible wheels)
//     Center of Mass
//
// The root's origin is the kingpin, the point that sits on the truck's trailer slot.
#include "vorin/core/GameObject.h"

namespace dravenna {

inline constexpr const char* kHaulerTrailerTemplate = "Hauler V8 Trailer";

// Fills `root` with the trailer and returns it.
vorin::GameObject* BuildHaulerTrailer(vorin::GameObject& root);
// Registers the trailer template.
void RegisterTrailers();

}  // namespace dravenna
