#pragma once
// The bolt-on variants the garage switches between: hoods, roofs and spoilers, eight of each
// (the stock part first, then seven options), fitted to the car's outline. Each variant is one
// painted object (its accents are children) under "Hoods", "Roofs" or "Spoilers"; only the car's
// own stock part starts active.
#include <vector>

#include "content/vehicles/CarBody.h"
#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna {

inline constexpr int kModPartVariants = 8;

struct CarModParts {
    vorin::GameObject* hoods = nullptr;
    vorin::GameObject* roofs = nullptr;
    vorin::GameObject* spoilers = nullptr;
};

// Builds "Modifications/{Hoods,Roofs,Spoilers}" under `vehicle`.
CarModParts BuildCarModParts(const CarDesign& design, vorin::Transform* vehicle, const CarLook& look);

}  // namespace dravenna
