#pragma once
// The switchable lamp groups under "Lights": head (with spot beams), brake, reverse, and the four
// indicator lamps (0 and 1 on the left, 2 and 3 on the right), all dark at the start.
#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna {

struct CarLampGroups {
    vorin::GameObject* head = nullptr;
    vorin::GameObject* brake = nullptr;
    vorin::GameObject* reverse = nullptr;
    vorin::GameObject* indicators = nullptr;
};

CarLampGroups BuildCarLamps(const CarDesign& design, vorin::Transform* car);

}  // namespace dravenna
