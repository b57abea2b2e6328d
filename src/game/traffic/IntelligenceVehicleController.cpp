/*
 * Drives a waypoint car from trigger events. The enter and exit handlers only set isMoving; Update
 * reads it for sound, lights and wheels, then turns it into a change of motorTorque, which
 * FollowWaypoints uses in the next frame. Far cars skip the effects, not the driving.
 */
#include "game/traffic/IntelligenceVehicleController.h"

#include "game/traffic/TrafficLoopCheck.h"
#include "game/traffic/TrafficObstacle.h"
#include "game/traffic/TrafficView.h"
#include "game/traffic/WaypointFollowing.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/Collider.h"

namespace dravenna {
using namespace vorin;

void IntelligenceVehicleController::Start() {
    rb = GetComponent<Rigidbody>();
    if (Rigidbody* body = rb) {
        body->maxAngularVelocity = 5.0f;
        // A local position fits the body's frame only if the marker is a direct child of this
        // object.
        if (centerOfMass) body->SetCenterOfMass(centerOfMass->localPosition());
    }
    ReportBrokenLoop(*gameObject(), pathPoints);
}

void IntelligenceVehicleController::Update() {
    const float dt = Time::deltaTime();
    Transform* self = transform();
    if (!TrafficView::IsFar(self->position())) {
        if (AudioSource* sound = engineSound) sound->pitch = isMoving ? 1.0f : 0.5f;
        // The lights must be the opposite of isMoving, so equal values mean a switch is due.
        if (GameObject* lights = brakeLights; lights && lights->activeSelf() == isMoving) lights->SetActive(!isMoving);
        if (GameObject* lights = nightLights; lights && lights->activeSelf() != areNightLightsOn)
            lights->SetActive(areNightLightsOn);
        if (isMoving)
            for (const Ref<Transform>& wheel : wheelTransforms)
                if (wheel) wheel->Rotate(Vector3::right(), 8.0f, Space::Self);
    }

    FollowWaypoints(*self, pathPoints, currentPathIndex, {0.5f, motorTorque, steeringSpeed, dt});

    // From 13 m/s a stop takes 0.26 s and the way back 2.6 s; the clamp keeps the speed from going
    // negative or past the maximum.
    motorTorque = Mathf::Clamp(motorTorque + (isMoving ? 5.0f : -50.0f) * dt, 0.0f, maxMotorTorque);
}

void IntelligenceVehicleController::OnTriggerEnter(Collider* other) {
    if (other && IsTrafficObstacle(other->gameObject()->name)) isMoving = false;
}

void IntelligenceVehicleController::OnTriggerExit(Collider*) { isMoving = true; }

void IntelligenceVehicleController::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, IntelligenceVehicleController, steeringSpeed, maxMotorTorque, isMoving, areNightLightsOn,
                 currentPathIndex, motorTorque);
}

}  // namespace dravenna
