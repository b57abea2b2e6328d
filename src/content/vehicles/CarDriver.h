#pragma once
// The driver seen through the windows: a low-poly seated figure with its hands on the wheel,
// tagged "Character" so the scene manager shows and hides it as the player gets in and out.
#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna {

vorin::GameObject* BuildCarDriver(const CarDesign& design, vorin::Transform* body);

}  // namespace dravenna
