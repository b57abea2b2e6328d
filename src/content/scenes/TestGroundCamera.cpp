#include "content/scenes/TestGroundCamera.h"

#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

void TestGroundCamera::LateUpdate() {
    if (!target) return;
    // Follow the heading only, so a car on its side does not roll the view with it.
    Vector3 flatForward = target->forward();
    flatForward.y = 0.0f;
    flatForward = flatForward.sqrMagnitude() > 1e-4f ? flatForward.normalized() : Vector3::forward();
    const Vector3 wanted = target->position() - flatForward * distance + Vector3::up() * height;
    const Vector3 aim = target->position() + flatForward * lookAhead;
    const float t = placed_ ? Mathf::Clamp01(Time::deltaTime() * followRate) : 1.0f;
    placed_ = true;
    transform()->SetPosition(Vector3::Lerp(transform()->position(), wanted, t));
    transform()->LookAt(aim);
}

}  // namespace dravenna
