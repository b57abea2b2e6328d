// Back onto the wheels: on request, after lying tipped over at standstill for four seconds, or
// after falling out of the world.
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Time.h"

namespace dravenna {
using namespace vorin;

namespace {

bool Tipped(float angle) { return angle > 60.0f && angle < 300.0f; }

}  // namespace

void VehicleController::PutUpright(bool keepHorizontalVelocity, Vector3 position) {
    if (!carRigidbody) return;
    const Vector3 v = carRigidbody->velocity();
    carRigidbody->SetVelocity(keepHorizontalVelocity ? Vector3{v.x, 0.0f, v.z} : Vector3::zero());
    // Heading kept, pitch and roll cleared.
    const Quaternion upright = Quaternion::Euler(0.0f, carRigidbody->rotation().eulerAngles().y, 0.0f);
    carRigidbody->MoveRotation(upright);
    carRigidbody->MovePosition(position);
    resetTimer = 0.0f;
}

void VehicleController::ResetVehicle() {
    if (!carRigidbody) return;
    const Vector3 up3{0.0f, 3.0f, 0.0f};
    if (resetKey) {
        PutUpright(true, carRigidbody->position() + up3);
        if (DriverInputs* d = driver()) d->reset = false;
        return;
    }
    if (transform()->localPosition().y < -300.0f) {
        PutUpright(false, thisTransform + up3);
        return;
    }
    if (isMoving || carRigidbody->isKinematic) return;
    const Vector3 e = transform()->eulerAngles();
    if (Tipped(e.z) || Tipped(e.x)) {
        // The timer starts at 5 for a new car, so the first tipped frame wraps it to 0.
        resetTimer += Time::deltaTime();
        if (resetTimer > 4.5f) resetTimer = 0.0f;
        if (resetTimer > 4.0f) PutUpright(true, carRigidbody->position() + up3);
    }
}

}  // namespace dravenna
