#pragma once
// The on-screen steering wheel. The car reads its current angle against its range to steer in the
// steering-wheel scheme; dragging, the return spring and the range selector belong to the touch
// controls and build on these two values.
#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class SteeringWheel final : public vorin::Component {
    VORIN_COMPONENT(SteeringWheel)
public:
    float steeringWheelAngle = 0.0f;                // deg, + to the right
    float steeringWheelMaximumsteerAngle = 270.0f;  // deg, the lock: full steering

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
