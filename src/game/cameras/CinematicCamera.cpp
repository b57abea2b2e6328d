/*
 * Drives a camera around the player's car in one of three modes. Action mode parks it ahead of the
 * car, tracks the car and picks a new spot once the car is out of range. Cinematic mode carries a
 * rig in front of the car, and photo mode follows the car while switching between preset
 * viewpoints on a timer. The target and vehicle come from mainManager and may arrive late, so
 * LateUpdate does nothing until both are set. Field of view is updated after the position because
 * action mode derives it from the distance just measured.
 */
#include "game/cameras/CinematicCamera.h"

#include <cmath>

#include "game/driving/MainManager.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kSpreadDeg = 15.0f;    // the action camera waits within this of the heading
constexpr float kMaxRaise = 5.0f;      // m it may stand above the road
constexpr float kOpenGround = 0.9f;    // of the range, when nothing is in the way
constexpr float kLookHeight = 2.0f;    // m above the car the action camera first looks at
constexpr float kNearFov = 60.0f;      // deg, the action camera within a tenth of its range

}  // namespace

Transform* CinematicCamera::CameraTransform() const {
    return cameraTransform ? cameraTransform.get() : transform();
}

void CinematicCamera::Start() {
    InitializeReferences();
    // If OnEnable already had its references, the mode is set up; a second run would throw away
    // the spot just chosen.
    if (!modeInitializedOnEnable_) InitializeCameraMode();
}

void CinematicCamera::OnEnable() {
    // Each time the camera is switched to it takes a fresh spot (or viewpoint) at once.
    InitializeReferences();
    modeInitializedOnEnable_ = ValidateReferences();
    if (!modeInitializedOnEnable_) return;
    InitializeCameraMode();
    // Called directly so that the camera is already placed and aimed when it is switched to.
    LateUpdate();
}

// Repeated each frame to pick up a target or vehicle the manager receives later; references
// already set are kept.
void CinematicCamera::Update() { InitializeReferences(); }

void CinematicCamera::FixedUpdate() {
    if (PhotoMode()) UpdatePhotoModeTimer();
}

void CinematicCamera::LateUpdate() {
    if (!ValidateReferences()) return;
    // The order is a priority: with several flags on, action wins over cinematic and cinematic
    // over photo.
    if (enableActionMode) UpdateActionModeCamera();
    else if (enableCinematicMode) UpdateCinematicModeCamera();
    else if (enablePhotoMode) UpdatePhotoModeCamera();
    UpdateFieldOfView();
}

void CinematicCamera::InitializeReferences() {
    if (!mainManager) return;
    if (!targetTransform) targetTransform = mainManager->target;
    if (!vehicleController) vehicleController = mainManager->vehicle;
}

bool CinematicCamera::ValidateReferences() const { return vehicleController && targetTransform; }

void CinematicCamera::InitializeCameraMode() {
    if (enableActionMode) SetupActionMode();
    else if (enablePhotoMode) SetRandomCameraPosition();
}

Vector3 CinematicCamera::FindValidCameraPosition() const {
    const float a = Random::Range(-kSpreadDeg, kSpreadDeg);
    const Vector3 origin = targetTransform->position();
    const Vector3 d = Quaternion::AngleAxis(a, targetTransform->up()) * targetTransform->forward();
    // The ray starts inside the car: its own colliders and any trigger are looked through.
    for (const RaycastHit& hit : Physics::RaycastAll(origin, d, maxCameraDistance)) {
        if (!hit.collider || hit.collider->isTrigger) continue;
        Transform* t = hit.collider->transform();
        if (t == targetTransform.get() || t->IsChildOf(targetTransform.get())) continue;
        return hit.point;
    }
    // The angle in degrees doubles as a height in metres, up to kMaxRaise. With a range of 100 m,
    // an angle of -3 gives a spot 90 m out and 3 m up, while 12 gives 5 m up.
    return origin + d * (kOpenGround * maxCameraDistance) + Vector3::up() * Mathf::Min(std::fabs(a), kMaxRaise);
}

void CinematicCamera::SetupActionMode() {
    if (!targetTransform) return;
    Transform* cam = CameraTransform();
    cam->SetPosition(FindValidCameraPosition());
    // Aim at the car from the first frame instead of swinging in from wherever it last looked.
    smoothedCameraPosition = targetTransform->position();
    // The camera must be turned before the step below, which moves it along its own forward
    // direction.
    cam->LookAt(targetTransform->position() + Vector3::up() * kLookHeight);
    // A step toward the car, off the wall the ray may have found.
    cam->SetPosition(cam->position() + cam->forward() * POSITION_OFFSET);
}

void CinematicCamera::UpdateActionModeCamera() {
    const float dt = Time::deltaTime();
    Transform* cam = CameraTransform();
    const Vector3 carPos = targetTransform->position();
    // Aims ahead of the car in proportion to its speed; at a standstill the aim is the car itself.
    targetCameraPosition = carPos + targetTransform->forward() * (vehicleController->carSpeed * SPEED_MULTIPLIER);
    // The clamp keeps a long frame from carrying the aim past its target.
    smoothedCameraPosition = Vector3::Lerp(smoothedCameraPosition, targetCameraPosition, Mathf::Clamp01(SMOOTHING_SPEED * dt));
    currentDistance = Vector3::Distance(cam->position(), carPos);
    cam->LookAt(smoothedCameraPosition);
    // The camera stands still in this mode, so once the car is farther off than maxCameraDistance
    // it takes a new spot along the car's current heading.
    if (currentDistance > maxCameraDistance) SetupActionMode();
}

void CinematicCamera::UpdateCinematicModeCamera() {
    const float dt = Time::deltaTime();
    Transform* cam = CameraTransform();
    Transform* holder = cam->parent();
    // The camera's grandparent is what moves, so the camera keeps its own local pose inside the
    // rig. Without two levels of parent this mode does nothing.
    Transform* rig = holder ? holder->parent() : nullptr;
    if (!rig) return;
    const Vector3 own = rig->eulerAngles();
    // The rig faces against the car's heading: a car at 30 degrees gives 210. Stepping back along
    // the rig's forward direction then puts it in front of the car, looking at it.
    const Quaternion wanted = Quaternion::Euler(own.x, targetTransform->eulerAngles().y + 180.0f, own.z);
    // A burnout spin would whirl the rig round with the car: it holds its heading meanwhile.
    const float turn = vehicleController->spinNeutral ? 0.0f : ROTATION_SPEED * dt;
    rig->SetRotation(Quaternion::Slerp(rig->rotation(), wanted, turn));
    // Uses the rotation smoothed just above, so the rotation must come first. During a burnout the
    // rig still follows the car's position.
    targetCameraPosition = targetTransform->position() - rig->forward() * CINEMATIC_DISTANCE;
    rig->SetPosition(targetCameraPosition);
    rig->LookAt(targetTransform->position());
}

void CinematicCamera::UpdatePhotoModeCamera() {
    // This moves the component's own transform, while the viewpoint from SetRandomCameraPosition
    // is a local pose on the camera's transform.
    transform()->SetPosition(targetTransform->position());
    if (!vehicleController->spinNeutral) transform()->SetRotation(targetTransform->rotation());
}

void CinematicCamera::UpdatePhotoModeTimer() {
    photoTimer -= Time::deltaTime();
    if (photoTimer > 0.0f) return;
    SetRandomCameraPosition();
    // The timer restarts from the full interval; time overrun below zero is not carried over.
    photoTimer = positionSwitchInterval;
}

void CinematicCamera::SetRandomCameraPosition() {
    if (!PhotoMode() || predefinedPositions.empty()) return;
    const int i = Random::Range(0, static_cast<int>(predefinedPositions.size()));
    Transform* cam = CameraTransform();
    cam->SetLocalPosition(predefinedPositions[static_cast<size_t>(i)]);
    // A position without a matching rotation keeps the camera's present local angles.
    if (static_cast<size_t>(i) < predefinedRotations.size())
        cam->SetLocalEulerAngles(predefinedRotations[static_cast<size_t>(i)]);
}

void CinematicCamera::UpdateFieldOfView() {
    Camera* cam = CameraTransform()->gameObject()->GetComponent<Camera>();
    if (!cam) return;
    const float dt = Time::deltaTime();
    if (enableActionMode) {
        // The starting angle switches at a tenth of the range: with a range of 100 m it is
        // kNearFov up to 10 m and maxFieldOfView beyond that.
        const float base = currentDistance > maxCameraDistance / 10.0f ? maxFieldOfView : kNearFov;
        // A range of zero would divide by zero, so t becomes 1 and the result is minFieldOfView.
        const float t = maxCameraDistance != 0.0f ? Mathf::Clamp01(FOV_DISTANCE_MULTIPLIER * currentDistance / maxCameraDistance) : 1.0f;
        // Narrows the view as the car moves away: a base of 60, a minimum of 20 and t of 0.5 give
        // 40 degrees.
        cam->fieldOfView = base + t * (minFieldOfView - base);
    } else if (enableCinematicMode) {
        // Eases from the camera's present angle, so a change of targetFieldOfView arrives
        // gradually. Photo mode leaves the angle untouched.
        cam->fieldOfView = Mathf::Lerp(cam->fieldOfView, targetFieldOfView, Mathf::Clamp01(SMOOTHING_SPEED * dt));
    }
}

void CinematicCamera::Reflect(TypeInfo& t) {
    using C = CinematicCamera;
    VORIN_FIELDS(t, C, enableActionMode, enableCinematicMode, enablePhotoMode, currentDistance, maxCameraDistance,
                       minFieldOfView, maxFieldOfView, photoTimer, positionSwitchInterval, targetCameraPosition,
                       smoothedCameraPosition, targetFieldOfView);
    VORIN_METHODS(t, C, SetupActionMode, SetRandomCameraPosition);
}

}  // namespace dravenna
