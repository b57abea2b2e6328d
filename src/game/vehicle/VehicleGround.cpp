// Ground contact of the four wheels and the tag of the surface under the car, which picks the
// tyre smoke, the skid sound and the dirt effects.
#include "game/vehicle/VehicleController.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Physics.h"

namespace dravenna {
using namespace vorin;

void VehicleController::CarHit() {
    bool allDown = true;
    for (size_t i = 0; i < allWheelColliders.size(); ++i) {
        WheelCollider* w = ColliderOf(allWheelColliders[i]);
        WheelHit hit;  // an airborne wheel reports an empty hit (no slip, no collider)
        const bool grounded = w && w->GetGroundHit(hit);
        if (i < wheelHitsAny.size()) wheelHitsAny[i] = grounded;
        if (i < wheelHits.size()) wheelHits[i] = hit;
        allDown = allDown && grounded;
    }
    isGround = allDown;

    // A ray 2 m straight down from the car's origin. The car's own colliders do not count: the
    // ray starts inside the body.
    RaycastHit ground;
    if (Physics::RaycastPast(carRigidbody.get(), transform()->position(), Vector3::down(), ground, 2.0f))
        wheelTag = ground.collider->gameObject()->tag;
}

}  // namespace dravenna
