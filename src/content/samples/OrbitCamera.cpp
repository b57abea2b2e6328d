/*
 * Moves its object round a circle above a target point, advancing the angle each frame.
 */
#include "content/samples/OrbitCamera.h"

#include <cmath>

#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"

namespace dravenna {

using namespace vorin;

void OrbitCamera::LateUpdate() {
    angle = Mathf::Repeat(angle + degreesPerSecond * Time::deltaTime(), 360.0f);
    Place();
}

void OrbitCamera::Place() {
    float a = angle * Mathf::Deg2Rad;
    // At 30 degrees with radius 18 the offset is about (-9, height, -15.6).
    Vector3 offset(-std::sin(a) * radius, height, -std::cos(a) * radius);
    transform()->SetPosition(target + offset);
    transform()->LookAt(target);
}

}  // namespace dravenna
