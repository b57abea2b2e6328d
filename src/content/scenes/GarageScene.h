#pragma once
// The garage scene "Garage": the showroom with its turntable, the car on show and the menus of
// GarageManager (showroom, shop, leaving), in English and Turkish.
#include <string>
#include <vector>

#include "vorin/core/Transform.h"

namespace dravenna {

class GarageManager;

void RegisterGarageScene();

// The catalogue's template names in vehicle-index order (the garage and the driving scene list
// the same cars).
std::vector<std::string> GarageCatalogue();

// The showroom's world: backdrop, floor, lit turntable, camera. Fills the manager's camera and
// turntable spot.
void BuildShowroomWorld(GarageManager& manager);
// The menus; every widget the manager drives is set on it.
void BuildGarageUi(GarageManager& manager);
// The shop's panels, tabs and option tiles under `shop`.
void BuildGarageShopUi(GarageManager& manager, vorin::Transform* shop);

}  // namespace dravenna
