#pragma once
// Puts the on-screen steering wheel on a screen-overlay canvas: a round wheel picture whose pivot
// is its centre (it turns about it), with the event trigger and the SteeringWheel component.
//
//   GameObject* wheel = CreateSteeringWheel(canvas->transform());        // bottom-left, 360 units
//   mainManager->steeringWheel = wheel->GetComponent<SteeringWheel>();
#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/core/Vector.h"

namespace dravenna {

struct SteeringWheelPlace {
    float diameter = 360;               // canvas units (1080p layout)
    vorin::Vector2 centre{240, 240};    // from the canvas's bottom-left corner, canvas units
};

vorin::GameObject* CreateSteeringWheel(vorin::Transform* canvas, const SteeringWheelPlace& place = {},
                                       const std::string& name = "Steering Wheel");

}  // namespace dravenna
