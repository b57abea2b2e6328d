/*
 * Drives a traffic or police car toward a target. Each physics step first picks the target, either
 * one of three lane markers or the current waypoint of a loop, then turns it into a steering angle
 * and a drive command, and only then runs the wheel, engine, suspension and anti-roll steps. The
 * per-frame side handles lights, engine sound, ground contacts and the stuck check. The two sides
 * share state: the drive command in vertical also decides the brake lights.
 */
#include "game/traffic/ArtificialVehicleController.h"

#include <algorithm>
#include <cmath>

#include "game/driving/MainManager.h"
#include "vorin/core/Log.h"
#include "vorin/core/Random.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

namespace {

// Accepts null and skips objects already in the wanted state, so the lights can be set every frame
// without repeated activation calls.
void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void ArtificialVehicleController::Awake() { carRigidbody = GetComponent<Rigidbody>(); }

void ArtificialVehicleController::Start() {
    FindLaneMarkers();
    Rigidbody* body = carRigidbody;
    if (body && centerOfMass) body->SetCenterOfMass(centerOfMass->localPosition());
    currentSteerAngle = steerAngle;
    randomRange = Random::Range(5.0f, 15.0f);
    if (body) body->maxAngularVelocity = 5.0f;
    // Both arrays are sized to the wheel count here; GroundHits stops at the end of wheelHits, so
    // wheels added later get no contact result.
    wheelHits.assign(wheelColliders.size(), WheelHit{});
    wheelHitsAny.assign(wheelColliders.size(), false);
    m_OldRotation = transform()->eulerAngles().y;
}

// Does nothing until the main manager has a spawned vehicle. If even one slot is empty, all three
// tags are looked up again: a found object replaces what the slot held, and a tag that finds
// nothing leaves its slot as it was.
void ArtificialVehicleController::FindLaneMarkers() {
    if (pathVehicleLeft && pathVehicleMiddle && pathVehicleRight) return;
    MainManager* m = mainManager;
    if (!m || !m->spawnedVehicle) return;
    auto find = [](Ref<Transform>& slot, const char* tag) {
        if (GameObject* go = GameObject::FindWithTag(tag)) slot = go->transform();
    };
    find(pathVehicleLeft, "pathVehicleLeft");
    find(pathVehicleMiddle, "pathVehicleMiddle");
    find(pathVehicleRight, "pathVehicleRight");
}

void ArtificialVehicleController::Update() {
    Lights();
    EngineSound();
    GroundHits();
    StuckReset();
}

void ArtificialVehicleController::FixedUpdate() {
    // Runs first so that the steps after it work with this step's steering and drive command.
    FollowTheTarget();
    Wheels();
    Engine();
    Suspension();
    AntiRollBars();
}

// A disabled component gets no further Update, so without this the lights would stay as they last
// were.
void ArtificialVehicleController::OnDisable() {
    SetActive(brakeLights, false);
    SetActive(nightLights, false);
}

void ArtificialVehicleController::Lights() {
    // The exact comparison with zero works because FollowTheTarget writes only 0 or 1; a parked
    // car therefore shows its brake lights too.
    SetActive(brakeLights, vertical == 0.0f);
    SetActive(nightLights, isNightLight);
}

void ArtificialVehicleController::EngineSound() {
    if (AudioSource* sound = engineSound) sound->pitch = std::clamp(0.5f + speedMph * maxSpeed, 0.0f, 1.0f);
}

void ArtificialVehicleController::GroundHits() {
    for (size_t i = 0; i < wheelColliders.size() && i < wheelHits.size(); ++i) {
        const WheelCollider* wc = wheelColliders[i];
        // A missing wheel counts as not touching the ground.
        wheelHitsAny[i] = wc && wc->GetGroundHit(wheelHits[i]);
    }
}

// Steers by the target's sideways share of the distance in the car's own space. With steerAngle 40
// and a target 3 to the side and 4 ahead, the distance is 5 and the wheels turn 40 * 3 / 5 = 24
// degrees, with horizontal at 0.6. A target straight behind has no sideways part and leaves the
// wheels straight.
void ArtificialVehicleController::SteerAt(Transform& target) {
    steerVector = transform()->InverseTransformPoint(target.position());
    const float distance = steerVector.magnitude();
    // A target on the car's own origin, or no lock at all, gives no direction to turn to.
    const float steer = distance > 1e-5f ? steerAngle * (steerVector.x / distance) : 0.0f;
    // The first two entries of wheelColliders are the steered wheels, so their order in the list
    // matters.
    for (size_t i = 0; i < 2 && i < wheelColliders.size(); ++i)
        if (WheelCollider* wc = wheelColliders[i]) wc->steerAngle = steer;
    horizontal = steerAngle != 0.0f ? steer / steerAngle : 0.0f;
}

void ArtificialVehicleController::FollowTheTarget() {
    if (followVehicle) {
        if (!pathVehicleLeft || !pathVehicleMiddle || !pathVehicleRight) {
            // One flag serves all three warnings in this method, so a car logs once although this
            // runs every physics step.
            if (!targetReported_)
                Log::Warning("ArtificialVehicleController: " + gameObject()->name +
                             " finds no lane markers (pathVehicleLeft, pathVehicleMiddle, pathVehicleRight) and stays parked.");
            targetReported_ = true;
            return;
        }
        // left wins when both flags are set; with neither set the car takes the middle marker.
        Transform* target = left ? pathVehicleLeft.get() : right ? pathVehicleRight.get() : pathVehicleMiddle.get();
        targetTransform = target;
        SteerAt(*target);
        // Reads the steerVector that SteerAt has just refreshed. A car that is not police stops
        // driving within 15 units of its marker, while police keep pushing.
        const bool chase = isPolice || steerVector.magnitude() > 15.0f;
        vertical = isMoving && chase ? 1.0f : 0.0f;
        return;
    }
    // The empty test also keeps the modulo below from dividing by zero.
    if (pathPoints.empty() || currentPathIndex < 0 || currentPathIndex >= static_cast<int>(pathPoints.size())) {
        if (!targetReported_)
            Log::Warning("ArtificialVehicleController: " + gameObject()->name + " has no waypoints and stays parked.");
        targetReported_ = true;
        vertical = 0.0f;
        return;
    }
    Transform* target = pathPoints[static_cast<size_t>(currentPathIndex)];
    if (!target) {
        if (!targetReported_)
            Log::Warning("ArtificialVehicleController: waypoint " + std::to_string(currentPathIndex) + " of " +
                         gameObject()->name + " is missing; the car parks.");
        targetReported_ = true;
        vertical = 0.0f;
        return;
    }
    steerVector = transform()->InverseTransformPoint(target->position());
    // 400 is 20 squared, so a waypoint counts as reached within 20 units. The index wraps: with 5
    // points, 4 goes to 0. If the next waypoint is missing, the car steers at the old one for this
    // step, and the following step reports the gap and parks.
    if (steerVector.sqrMagnitude() <= 400.0f)
        currentPathIndex = (currentPathIndex + 1) % static_cast<int>(pathPoints.size());
    // On its way round the loop the car steers at the waypoint it is now heading for and drives
    // whenever it is to move; its maxSpeed sets the pace.
    if (Transform* next = pathPoints[static_cast<size_t>(currentPathIndex)]) target = next;
    targetTransform = target;
    SteerAt(*target);
    vertical = isMoving ? 1.0f : 0.0f;
}

void ArtificialVehicleController::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, ArtificialVehicleController, steerAngle, highSpeedSteerAngle, highSpeedSteerAngleAtSpeed, antiRoll,
                 engineTorque, maxSpeed, brakeTorque, isMoving, isPolice, isNightLight, naturalFrequency, dampingRatio,
                 forceShift, stability, steerHelper, left, right, followVehicle, currentPathIndex, speedMph,
                 randomRange, horizontal, vertical, currentSteerAngle, rotation, timer, m_OldRotation, oneOver360);
}

}  // namespace dravenna
