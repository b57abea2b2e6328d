#pragma once
// The visible car body: the extruded lower body (the painted "Body" the garage recolours), the
// cabin and its glass, bumpers, grille, mirrors, lamp housings, exhaust tips, the design's trim and
// the cabin interior with its steering wheel.
#include <memory>

#include "content/vehicles/CarDesign.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Material.h"

namespace dravenna {

// One car's materials. The paint is shared by every painted part so one colour change reaches
// them all.
// The dashboard's top stands this far above the windscreen's base, m: low enough that the
// driver sees the bonnet over it.
inline constexpr float kDashboardTopAboveScreenBase = 0.05f;

struct CarLook {
    std::shared_ptr<vorin::Material> paint, trim, glass, interior, chrome, black, headHousing, tailHousing;
};
CarLook MakeCarLook(const CarDesign& design);

struct CarBodyParts {
    vorin::GameObject* body = nullptr;           // "Body": the lower body, parent of the rest
    vorin::Transform* steeringWheel = nullptr;   // turns with the steering input
};

// Builds the body under `car` (the object named "Car").
CarBodyParts BuildCarBody(const CarDesign& design, vorin::Transform* car, const CarLook& look);

}  // namespace dravenna
