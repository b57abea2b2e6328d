#pragma once
// Turns the touch sample's orbit camera with the touch-drag look axes: a drag across the whole
// screen width swings it half way round, a drag up the whole height raises it by 8 m.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace dravenna {

class OrbitCamera;
class TouchInputController;

class TouchLookOrbit final : public vorin::Component {
    VORIN_COMPONENT(TouchLookOrbit)
public:
    vorin::Ref<TouchInputController> look;
    vorin::Ref<OrbitCamera> orbit;
    float degreesPerAxis = 90.0f;  // orbit degrees per unit of the horizontal axis (2 = full width)
    float metresPerAxis = 4.0f;    // height change per unit of the vertical axis
    float minHeight = 1.5f, maxHeight = 14.0f;  // metres above the target

    void Update() override;
};

}  // namespace dravenna
