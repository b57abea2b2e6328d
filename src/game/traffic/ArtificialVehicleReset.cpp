// The stuck reset of the computer-driven car: under throttle but held below speed value 5 for
// about four seconds, lying on its roof or side as long, or fallen under the map, it is put back
// 2 m over its target with its wheels braked.
#include <algorithm>
#include <cmath>

#include "game/traffic/ArtificialVehicleController.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kUnderTheMap = -300.0f;  // m of local height
constexpr float kOnItsSide = 0.3f;       // up vector's height below which the car lies on its roof or side

}  // namespace

void ArtificialVehicleController::StuckReset() {
    Transform* car = transform();
    const float height = car->localPosition().y;
    const bool fallen = !(height >= kUnderTheMap);  // a non-finite height counts as fallen too
    // A car on its roof never gets its wheels to the road, throttle or not.
    const bool overturned = car->up().y < kOnItsSide;
    if (vertical != 0.0f || fallen || overturned)
        timer = speedMph >= 5.0f ? 5.0f : std::max(timer - Time::deltaTime(), 0.0f);

    const bool stuck = speedMph < 5.0f && timer < 1.0f;
    Transform* target = targetTransform;
    if (!(stuck || fallen) || !target) return;
    if (Rigidbody* body = carRigidbody) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        const float offset = followVehicle ? randomRange : 0.0f;
        const Vector3 t = target->position();
        body->SetPosition({t.x - offset, t.y + 2.0f, t.z - offset});
        body->SetRotation(target->rotation());
    }
    for (const Ref<WheelCollider>& ref : wheelColliders)
        if (WheelCollider* wc = ref) {
            wc->motorTorque = 0.0f;
            wc->brakeTorque = brakeTorque;
        }
    timer = 5.0f;
}

}  // namespace dravenna
