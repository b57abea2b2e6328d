#pragma once
// Puts the slide throttle on a canvas: a dark rounded track that takes the finger, an orange bar
// "Bar" inside it that grows from the bottom with the value, and faint quarter marks.
//
//   GameObject* pedal = CreateSlideThrottle(canvas->transform());   // bottom-right, 130 x 420
//   float t = pedal->GetComponent<SlideThrottle>()->currentThrottle;
#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/ui/UiBuilder.h"

namespace dravenna {

vorin::GameObject* CreateSlideThrottle(vorin::Transform* canvas,
                                       const vorin::UiPlace& place = {{1, 0}, {-80, 60}, {130, 420}},
                                       const std::string& name = "Slide Throttle");

}  // namespace dravenna
