/*
 * Gives each wheel collider a component that ties it to its mesh holder, then hands the four to
 * the car as one full list and two axle lists.
 */
#include "content/vehicles/CarWheels.h"

#include "game/vehicle/VehicleController.h"
#include "game/vehicle/WheelAlignment.h"
#include "vorin/core/Transform.h"

namespace dravenna {
using namespace vorin;

void AttachWheelAlignments(VehicleController& car, const std::array<WheelCollider*, 4>& colliders,
                           const std::array<Transform*, 4>& meshHolders) {
    std::array<WheelAlignment*, 4> wheels{};
    for (size_t i = 0; i < 4; ++i) {
        // A missing collider leaves a null in its slot, so the other wheels keep their positions
        // in the lists.
        if (!colliders[i]) continue;
        auto* wheel = colliders[i]->gameObject()->AddComponent<WheelAlignment>();
        // Even slots are left: 0 and 2, against 1 and 3 on the right.
        wheel->isLeftWheel = i % 2 == 0;
        wheel->wheelCollider = colliders[i];
        wheel->wheelTransform = meshHolders[i];
        wheels[i] = wheel;
    }
    car.allWheelColliders = {wheels[0], wheels[1], wheels[2], wheels[3]};
    car.frontWheelColliders = {wheels[0], wheels[1]};
    car.rearWheelColliders = {wheels[2], wheels[3]};
}

}  // namespace dravenna
