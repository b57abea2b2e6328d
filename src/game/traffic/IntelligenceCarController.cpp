/*
 * Moves a background car once per frame: a ray decides IsMoving, which sets the sound, brake
 * lights and wheel spin and, last of all, raises or lowers EnginePower. FollowWaypoints takes the
 * power before that last step, so a new answer from the ray reaches the speed one frame later. A
 * far car skips the ray and the effects but still follows its loop.
 */
#include "game/traffic/IntelligenceCarController.h"

#include <algorithm>

#include "game/traffic/TrafficLoopCheck.h"
#include "game/traffic/TrafficObstacle.h"
#include "game/traffic/TrafficView.h"
#include "game/traffic/WaypointFollowing.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/Rigidbody.h"

namespace dravenna {
using namespace vorin;

void IntelligenceCarController::Start() {
    // This car is heard through nobody's speakers: the loop would only add to the mix of thirty.
    if (AudioSource* sound = EngineSound) sound->SetEnabled(false);
    // Saved before the first Update changes EnginePower, as the ceiling the speed climbs back to.
    _EnginePower = EnginePower;
    body_ = GetComponent<Rigidbody>();
    if (body_) body_->maxAngularVelocity = 5.0f;
    ReportBrokenLoop(*gameObject(), Points);
}

void IntelligenceCarController::Update() {
    const float dt = Time::deltaTime();
    Transform* self = transform();
    const bool far = TrafficView::IsFar(self->position());

    // Look ahead.
    WheelRotation += 900.0f * dt;
    // Without a ray the way counts as clear, so a far car that was braking picks up speed again.
    if (far) {
        IsMoving = true;
    } else {
        RaycastHit hit;
        if (!Physics::Raycast(self->position(), self->forward(), hit, RayLength)) IsMoving = true;
        else IsMoving = !(hit.collider && IsTrafficObstacle(hit.collider->gameObject()->name));
    }

    if (!far) {
        if (AudioSource* sound = EngineSound) sound->pitch = IsMoving ? 2.0f : 1.0f;
        if (GameObject* lights = BrakeLights; lights && lights->activeSelf() == IsMoving) lights->SetActive(!IsMoving);
        if (IsMoving)
            for (const Ref<Transform>& wheel : WheelTransforms)
                if (wheel) wheel->Rotate(Vector3::right(), -WheelRotation, Space::Self);
    }
    if (IsMoving && WheelRotation > 360.0f) WheelRotation = 0.0f;

    FollowWaypoints(*self, Points, CurrentPoint, {DistanceThreshold, EnginePower, WheelSpeed, dt});

    // A car cruising at 15 m/s is down to zero in 0.1 s and needs 3 s to get back.
    if (IsMoving) EnginePower = std::min(EnginePower + 5.0f * dt, _EnginePower);
    else EnginePower = std::max(EnginePower - 150.0f * dt, 0.0f);
}

void IntelligenceCarController::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, IntelligenceCarController, WheelSpeed, EnginePower, IsMoving, CurrentPoint, WheelRotation,
                 DistanceThreshold, _EnginePower, RayLength);
}

}  // namespace dravenna
