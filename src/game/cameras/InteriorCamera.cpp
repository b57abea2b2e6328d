/*
 * Keeps a camera at the driver's eye point by splitting the motion over a chain of transforms: a
 * pivot takes the body roll, the interior point below it takes car heading, turn and lean, and the
 * camera at the end takes only the player's look. Update fetches the references, FixedUpdate sets
 * the field of view, and LateUpdate attaches the camera, applies the look and then moves the
 * interior point and pivot. Since each link writes its own rotation, the look angles never mix
 * with the car's motion.
 */
#include "game/cameras/InteriorCamera.h"

#include "game/driving/MainManager.h"
#include "game/touch/TouchInputController.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kBoostFovRate = 10.0f;  // deg/s the boost opens or closes the view
constexpr float kMaxBoostFov = 5.0f;    // deg
constexpr float kRestFov = 65.0f;       // deg at a standstill
constexpr float kTopSpeedFov = 70.0f;   // deg at the top speed, before the boost
// As an orientation, 250 degrees equals -110, and -250 equals 110.
constexpr float kShoulderLook = 250.0f; // deg the look turns while Q or E is held
constexpr float kMaxTurn = 5.0f;        // deg the sideways speed may turn the view
constexpr float kMaxLean = 15.0f;       // deg it may roll it
constexpr float kFollowRate = 5.0f;     // 1/s: the interior point catching up with the car
constexpr float kSettleRate = 3.0f;     // 1/s: its turn and lean settling

}  // namespace

Transform* InteriorCamera::CameraTransform() const {
    return cameraTransform ? cameraTransform.get() : transform();
}

void InteriorCamera::Start() {
    InitializeReferences();
    InitializeCameraSettings();
}

void InteriorCamera::Update() { InitializeReferences(); }

void InteriorCamera::FixedUpdate() { UpdateCameraFieldOfView(); }

// The attachment comes first because the two steps after it write local rotations, which mean what
// they should only under the interior point.
void InteriorCamera::LateUpdate() {
    if (!ValidateReferences()) return;
    SetupCameraParenting();
    HandleMouseLook();
    UpdateInteriorRotation();
}

void InteriorCamera::OnEnable() {
    InitializeReferences();
    if (ValidateReferences()) SetupCameraParenting();
}

void InteriorCamera::OnDisable() { ResetMouseLook(); }

void InteriorCamera::ResetMouseLook() {
    mouseXRotation = 0.0f;
    mouseYRotation = 0.0f;
}

// Fills only empty references, so one set beforehand stays. Update repeats the call, which picks
// up objects the manager receives later.
void InteriorCamera::InitializeReferences() {
    if (!mainManager) return;
    if (!targetTransform) targetTransform = mainManager->target;
    if (!vehicleController) vehicleController = mainManager->vehicle;
    if (!interiorTransform) interiorTransform = mainManager->interior;
    if (!chassisTransform) chassisTransform = mainManager->chassis;
}

void InteriorCamera::InitializeCameraSettings() {
    if (Camera* cam = CameraTransform()->gameObject()->GetComponent<Camera>()) initialFieldOfView = cam->fieldOfView;
}

// The vehicle controller is left out because only the field of view needs it, and that method
// checks for itself.
bool InteriorCamera::ValidateReferences() const { return targetTransform && interiorTransform && chassisTransform; }

void InteriorCamera::UpdateCameraFieldOfView() {
    VehicleController* car = vehicleController;
    if (!car) return;
    const float dt = Time::deltaTime();
    // The full 5 degrees take half a second to build up and as long to fade.
    boostFieldOfView = Mathf::Clamp(boostFieldOfView + (car->boostKey ? kBoostFovRate : -kBoostFovRate) * dt, 0.0f,
                                    kMaxBoostFov);
    Camera* cam = CameraTransform()->gameObject()->GetComponent<Camera>();
    if (!cam) return;
    if (enableSpeedBasedFOV) {
        // A top speed of 0 would divide by zero, so it counts as standstill; a negative speed
        // clamps to 0 as well.
        const float s = car->maxSpeed != 0.0f ? Mathf::Clamp01(car->carSpeed / car->maxSpeed) : 0.0f;
        // The boost is scaled by speed too: at half speed with full boost the view is 65 + 0.5 *
        // (70 + 5 - 65) = 70 degrees, while at a standstill boosting changes nothing.
        cam->fieldOfView = kRestFov + s * (kTopSpeedFov + boostFieldOfView - kRestFov);
    } else {
        cam->fieldOfView = initialFieldOfView;
    }
}

void InteriorCamera::SetupCameraParenting() {
    // Attached once: the interior point (the pivot's first child) then carries the camera.
    Transform* pivot = interiorTransform->parent();
    // A child under the pivot's first child means the camera is already attached, which makes the
    // call cheap enough to repeat each frame.
    if (!pivot || pivot->childCount() == 0 || pivot->GetChild(0)->childCount() != 0) return;
    Transform* cam = CameraTransform();
    cam->SetParent(interiorTransform, false);
    cam->SetLocalPosition(Vector3::zero());
}

void InteriorCamera::HandleMouseLook() {
    const bool touch = mainManager && mainManager->mobileController;
    if (touch) {
        if (TouchInputController* t = mainManager->touchManager) {
            mouseX = t->GetTouchAxis("Mouse X");
            mouseY = t->GetTouchAxis("Mouse Y");
        }
    } else if (Input::GetMouseButton(1)) {
        mouseX = Input::GetAxis("Mouse X");
        mouseY = Input::GetAxis("Mouse Y");
    } else {
        // Zero drag leaves the look angles where they are; releasing the button does not recentre
        // the view.
        mouseX = mouseY = 0.0f;
    }
    // Sideways drag turns about the vertical axis, hence the limit's name. At sensitivity 4 a drag
    // of 2 adds 8 degrees.
    mouseYRotation = Mathf::Clamp(mouseYRotation + mouseX * mouseSensitivity, -maxVerticalAngle, maxVerticalAngle);
    mouseXRotation = Mathf::Clamp(mouseXRotation - mouseY * mouseSensitivity, -maxHorizontalAngle, maxHorizontalAngle);
    CameraTransform()->SetLocalRotation(Quaternion::Euler(mouseXRotation, mouseYRotation, 0.0f));
    // The rotation has been written by now, so the reset shows in the next LateUpdate.
    if (Input::GetKeyDown(KeyCode::R)) ResetMouseLook();
}

void InteriorCamera::UpdateInteriorRotation() {
    const float dt = Time::deltaTime();
    Vector3 velocity;
    if (Rigidbody* body = targetTransform->gameObject()->GetComponent<Rigidbody>()) velocity = body->velocity();
    const float sideways = targetTransform->InverseTransformDirection(velocity).x;  // m/s to the right
    // E wins when both keys are held.
    const float look = Input::GetKey(KeyCode::E) ? kShoulderLook : Input::GetKey(KeyCode::Q) ? -kShoulderLook : 0.0f;

    // The pivot rolls with the body, keeping its own pitch and yaw.
    if (Transform* pivot = interiorTransform->parent()) {
        // Only z is replaced.
        const Vector3 own = pivot->localEulerAngles();
        pivot->SetLocalEulerAngles({own.x, own.y, chassisTransform->localEulerAngles().z});
    }
    // The cap at 1 stops a long frame from overshooting: 0.25 s would give a factor of 1.25.
    interiorTransform->SetRotation(
        Quaternion::Lerp(interiorTransform->rotation(), targetTransform->rotation(), Mathf::Min(kFollowRate * dt, 1.0f)));
    // Metres per second serve directly as degrees: 8 m/s sideways asks for a 5 degree turn and an
    // 8 degree lean. The shoulder look is added outside the clamp, which would otherwise cut it to
    // 5.
    const Quaternion wanted =
        enableTiltEffect
            ? Quaternion::Euler(0.0f, Mathf::Clamp(sideways, -kMaxTurn, kMaxTurn) + look, Mathf::Clamp(sideways, -kMaxLean, kMaxLean))
            : Quaternion::Euler(0.0f, look, 0.0f);
    // This pull works against the one toward the car just above, so the point rests between them.
    // With the pivot aligned to the car and short frames it settles near 3 / (3 + 5) of a small
    // wanted angle, about 1.9 degrees for 5. Changing either rate therefore changes the resting
    // angle, not just the speed.
    interiorTransform->SetLocalRotation(
        Quaternion::Lerp(interiorTransform->localRotation(), wanted, Mathf::Min(kSettleRate * dt, 1.0f)));
}

void InteriorCamera::Reflect(TypeInfo& t) {
    using C = InteriorCamera;
    VORIN_FIELDS(t, C, enableTiltEffect, enableSpeedBasedFOV, mouseSensitivity, maxVerticalAngle, maxHorizontalAngle,
                       boostFieldOfView, initialFieldOfView, mouseX, mouseY, mouseXRotation, mouseYRotation);
    VORIN_METHOD(t, C, ResetMouseLook);
}

}  // namespace dravenna
