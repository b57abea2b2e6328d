#include "game/touch/SteeringWheel.h"

#include "vorin/core/TypeRegistry.h"

namespace dravenna {

void SteeringWheel::Reflect(vorin::TypeInfo& t) {
    t.Field("steeringWheelAngle", &SteeringWheel::steeringWheelAngle);
    t.Field("steeringWheelMaximumsteerAngle", &SteeringWheel::steeringWheelMaximumsteerAngle);
}

}  // namespace dravenna
