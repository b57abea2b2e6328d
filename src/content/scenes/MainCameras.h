#pragma once
// The driving scene's nine vehicle cameras, in camera-type order under "Vehicle Cameras": five
// chase/orbit views with their own settings, the cockpit view, and the action, cinematic and
// photo rigs framed for the car about to be driven.
#include "content/vehicles/CarDesign.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class MainManager;

// `spawn` is where the car appears; `design` the car that will be driven there.
void BuildMainCameras(MainManager& m, vorin::Vector3 spawn, const CarDesign& design, float drawDistance);

}  // namespace dravenna
