#pragma once
// Circles the camera around a point, looking at it (show cases and the garage turntable view).
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class OrbitCamera : public vorin::Component {
    VORIN_COMPONENT(OrbitCamera)
public:
    vorin::Vector3 target;          // the point looked at
    float radius = 18.0f;           // metres from the target, horizontally
    float height = 7.0f;            // metres above the target
    float degreesPerSecond = 12.0f;
    float angle = 30.0f;            // degrees around the target, 0 = on its -Z side

    void Start() override { Place(); }
    void LateUpdate() override;
    void Place();
};

}  // namespace dravenna
