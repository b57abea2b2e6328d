/*
 * Follows the car from behind in one of two ways: a fixed-axis view that swings after the car's
 * heading, or a free-axis view the player can also turn by dragging. FixedUpdate turns speed,
 * boost and sideways motion into field of view, distance, smoothing rate and tilt; LateUpdate
 * reads the zoom and then places the camera from those values. The smoothing keeps no angles of
 * its own between frames but starts from the camera's present transform. Turning the component off
 * clears the dragged angles and keeps the zoom.
 */
#include "game/cameras/VehicleCamera.h"

#include <cmath>

#include "game/driving/MainManager.h"
#include "game/touch/TouchInputController.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

constexpr float kBoostFovRate = 5.0f;   // deg/s the boost widens or narrows the view
constexpr float kMaxBoostFov = 5.0f;    // deg
constexpr float kRestFov = 50.0f;       // deg at a standstill
constexpr float kTopSpeedFov = 60.0f;   // deg at the top speed, before the boost
constexpr float kMaxTilt = 7.0f;        // deg the lateral speed may ask for
constexpr float kMaxRoll = 10.0f;       // deg of roll applied
constexpr float kPinchPixelsPerMetre = 30.0f;

}  // namespace

Transform* VehicleCamera::CameraTransform() const {
    return cameraTransform ? cameraTransform.get() : transform();
}

void VehicleCamera::Start() { InitializeReferences(); }

void VehicleCamera::FixedUpdate() {
    InitializeReferences();
    UpdateCameraParameters();
}

// Both placement methods use the follow point and the car without checking, so this guard must
// stay ahead of them. Zoom is read first because the free camera ignores drags while isZooming is
// set.
void VehicleCamera::LateUpdate() {
    if (!followTarget || !vehicleController) return;
    HandleZoomInput();
    if (enableFreeAxis) UpdateFreeAxisCamera();
    else UpdateFixedAxisCamera();
}

void VehicleCamera::OnDisable() { ResetCameraState(); }

void VehicleCamera::ResetCameraState() {
    mouseXRotation = 0.0f;
    mouseYRotation = 0.0f;
}

// The middle half of each side, edges included: 250 to 750 on a side of 1000 pixels.
bool VehicleCamera::IsInCenterScreenArea(Vector2 p) const {
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    return p.x >= 0.25f * w && p.x <= 0.75f * w && p.y >= 0.25f * h && p.y <= 0.75f * h;
}

void VehicleCamera::InitializeReferences() {
    if (!mainManager) return;
    if (!targetTransform) targetTransform = mainManager->target;
    if (!vehicleController) vehicleController = mainManager->vehicle;
    if (!followTarget) followTarget = mainManager->follow;
    // Runs after the controller is fetched, so the body and transform can be filled in the same
    // call.
    if (VehicleController* car = vehicleController) {
        if (!carRigidbody) carRigidbody = car->carRigidbody;
        if (!carTransform) carTransform = car->transform();
    }
}

void VehicleCamera::UpdateCameraParameters() {
    VehicleController* car = vehicleController;
    if (!car || !targetTransform) return;
    const float dt = Time::deltaTime();

    boostFieldOfView += (car->boostKey ? kBoostFovRate : -kBoostFovRate) * dt;
    boostFieldOfView = Mathf::Clamp(boostFieldOfView, 0.0f, kMaxBoostFov);
    // 0 at a standstill or with no top speed set, 1 at top speed and above.
    const float s = car->maxSpeed != 0.0f ? Mathf::Clamp01(car->carSpeed / car->maxSpeed) : 0.0f;

    // One switch governs both field of view and distance. At half speed with full boost the view
    // is 50 + 0.5 * (60 + 5 - 50) = 57.5 degrees.
    if (enableSpeedBasedDistance)
        if (Camera* cam = CameraTransform()->gameObject()->GetComponent<Camera>())
            cam->fieldOfView = kRestFov + s * (kTopSpeedFov + boostFieldOfView - kRestFov);
    // From 3 at a standstill to 5 at top speed, so the swing tightens as the car gets faster.
    if (enableSpeedBasedRotation) rotationSmoothingSpeed = 3.0f + 2.0f * s;
    // Gives 7 to 8 m by speed, or 8 to 8.25 m in compact mode, plus the zoom. With both switches
    // off baseDistance keeps its set value and the zoom does not reach it.
    if (enableSpeedBasedDistance) baseDistance = 7.0f + s + zoomOffset;
    else if (enableCompactMode) baseDistance = 8.0f + 0.25f * s + zoomOffset;

    if (!enableTiltEffect) {
        currentTiltAngle = 0.0f;
        return;
    }
    Vector3 velocity;
    if (Rigidbody* body = targetTransform->gameObject()->GetComponent<Rigidbody>()) velocity = body->velocity();
    const Vector3 local = targetTransform->InverseTransformDirection(velocity);
    // Two degrees per m/s of sideways speed: 2 m/s asks for 4 degrees, and from 3.5 m/s on the
    // limit of 7 holds.
    const float wanted = Mathf::Clamp(2.0f * local.x, -kMaxTilt, kMaxTilt);
    currentTiltAngle = Mathf::Lerp(currentTiltAngle, wanted, 2.0f * dt);
}

void VehicleCamera::HandleZoomInput() {
    // Cleared each frame, so only a zoom made in this frame blocks the drag.
    isZooming = false;
    if (!mainManager) return;
    if (!mainManager->mobileController) {
        const float wheel = Input::GetAxis("Mouse ScrollWheel");
        if (std::fabs(wheel) > 0.01f) {
            isZooming = true;
            // A wheel step of 0.1 moves the camera 1 m closer.
            zoomOffset = Mathf::Clamp(zoomOffset - 10.0f * wheel, kMinZoom, kMaxZoom);
        }
        return;
    }
    if (Input::touchCount() != 2) return;
    const float w = static_cast<float>(Camera::screenWidth());
    const float h = static_cast<float>(Camera::screenHeight());
    // Taken from the current screen size, so a resize is followed: 1920 x 1080 gives x 480 to 1440
    // and y 270 to 810.
    const Rect middle(0.25f * w, 0.25f * h, 0.5f * w, 0.5f * h);
    if (middleScreenArea.x != middle.x || middleScreenArea.y != middle.y || middleScreenArea.width != middle.width ||
        middleScreenArea.height != middle.height)
        middleScreenArea = middle;
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    // One finger outside the middle is enough to drop the gesture.
    if (!middleScreenArea.Contains(a.position) || !middleScreenArea.Contains(b.position)) return;
    isZooming = true;
    // Spreading the fingers moves the camera away, pinching brings it closer.
    const float previous = Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // The earlier distance comes from the touches' own deltas, so no finger positions need
    // storing. A spread from 300 to 360 pixels adds 60 / 30 = 2 m.
    const float current = Vector2::Distance(a.position, b.position);
    zoomOffset = Mathf::Clamp(zoomOffset + (current - previous) / kPinchPixelsPerMetre, kMinZoom, kMaxZoom);
}

// Later checks overwrite earlier ones, so their order is the priority: Q beats reversing, B beats
// Q, and E beats Q but with B held looks straight back. With no case met the caller's target
// stays. Sums beyond 360 do no harm, since the callers compare angles with DeltaAngle.
void VehicleCamera::HandleKeyboardInput(float y) {
    VehicleController* car = vehicleController;
    bool applied = false;
    // Reversing: look back along the way the car goes.
    if (car && car->lastVelocity < -1.0f) {
        targetRotationY = y + 180.0f;
        applied = true;
    }
    if (Input::GetKey(KeyCode::Q)) {
        targetRotationY = y + 90.0f;
        applied = true;
    }
    if (Input::GetKey(KeyCode::E)) {
        targetRotationY = Input::GetKey(KeyCode::B) ? y + 180.0f : y - 90.0f;
        applied = true;
    } else if (Input::GetKey(KeyCode::B)) {
        targetRotationY = y + 180.0f;
        applied = true;
    }
    // Drops the dragged yaw, which would otherwise be added to the key's view and return after
    // release.
    if (applied && enableFreeAxis) mouseYRotation = 0.0f;
}

void VehicleCamera::UpdateFixedAxisCamera() {
    VehicleController* car = vehicleController;
    Transform* cam = CameraTransform();
    const float dt = Time::deltaTime();
    const Vector3 followPos = followTarget->position();

    targetRotationY = followTarget->eulerAngles().y;
    currentRotationY = cam->eulerAngles().y;
    currentCameraHeight = cam->position().y;
    targetCameraHeight = followPos.y + cameraHeight;
    // A burnout spin would whirl the view round with the car: hold the swing.
    timeDeltaTime = car->spinNeutral ? 0.0f : dt;
    HandleKeyboardInput(targetRotationY);

    const float r = rotationSmoothingSpeed;
    float f = r * timeDeltaTime;
    if (car->controllerType == VehicleController::ControllerType::DriftPro) {
        // Slow the swing to a fifth as the slide opens to 30 degrees, so the car can be seen
        // sliding instead of the camera chasing its nose.
        float alpha = 0.0f;
        // A body at rest has no direction of travel, so its slip angle stays 0 and the swing keeps
        // its full rate.
        if (carRigidbody && carTransform) {
            const Vector3 v = carRigidbody->velocity();
            if (v.sqrMagnitude() > 0.0f) alpha = Vector3::Angle(carTransform->forward(), v);
        }
        // With r = 5, a slip of 15 degrees gives a rate of 3, and 30 or more gives 1.
        f = timeDeltaTime * (r + (0.2f * r - r) * Mathf::Min(alpha / 30.0f, 1.0f));
    }
    // DeltaAngle takes the short way round, from 350 to 10 as +20 rather than -340. The clamp
    // keeps a long frame from swinging past the target.
    currentRotationY += Mathf::Clamp01(f) * Mathf::DeltaAngle(currentRotationY, targetRotationY);
    // Uses the real frame time, so the height still follows while a burnout holds the swing.
    currentCameraHeight += (targetCameraHeight - currentCameraHeight) * Mathf::Clamp01(heightSmoothingSpeed * dt);

    // The offset is level because only yaw enters it, so baseDistance is measured along the
    // ground; the height is put in separately.
    Vector3 pos = followPos - (Quaternion::Euler(0.0f, currentRotationY, 0.0f) * Vector3::forward()) * baseDistance;
    pos.y = currentCameraHeight;
    cam->SetPosition(pos);
    // Must follow SetPosition, as the direction depends on where the camera stands, and precede
    // the roll, which it would overwrite.
    cam->LookAt(followPos + Vector3{0.0f, cameraElevation, 0.0f});
    ApplyRoll(cam);
}

void VehicleCamera::UpdateFreeAxisCamera() {
    VehicleController* car = vehicleController;
    Transform* cam = CameraTransform();
    const Vector3 followAngles = followTarget->eulerAngles();
    const Vector3 camAngles = cam->eulerAngles();
    targetRotationX = followAngles.x;
    targetRotationY = followAngles.y;
    currentRotationX = camAngles.x;
    currentRotationY = camAngles.y;
    timeDeltaTime = car->spinNeutral ? 0.0f : Time::deltaTime();
    HandleKeyboardInput(targetRotationY);

    if (!isZooming && mainManager) {
        // Mouse movement is already an amount per frame, so the gain uses the constant fixed step;
        // the frame time would make the turn depend on the frame rate.
        const float gain = rotationAxisSpeed * Time::fixedDeltaTime();
        if (mainManager->mobileController) {
            if (TouchInputController* touch = mainManager->touchManager) {
                mouseXRotation -= touch->GetTouchAxis("Mouse Y") * gain;
                mouseYRotation += touch->GetTouchAxis("Mouse X") * gain;
            }
        } else if (Input::GetMouseButton(1)) {
            mouseXRotation -= Input::GetAxis("Mouse Y") * gain;
            mouseYRotation += Input::GetAxis("Mouse X") * gain;
        }
    }
    // Limits the dragged part only; the follow point's own pitch and cameraElevation are added
    // afterwards.
    mouseXRotation = Mathf::Clamp(mouseXRotation, -20.0f, 80.0f);

    // Here cameraElevation counts as degrees of pitch, whereas the fixed-axis view adds it as
    // height to the point looked at. Retuning it for one view shifts the other.
    const float pitch = currentRotationX + Mathf::Clamp01(timeDeltaTime * rotationSmoothingSpeed) *
                                               Mathf::DeltaAngle(currentRotationX, mouseXRotation + targetRotationX + cameraElevation);
    // Yaw is smoothed with heightSmoothingSpeed and pitch with rotationSmoothingSpeed, so each
    // setting also affects the fixed-axis view in a different way.
    const float yaw = currentRotationY + Mathf::Clamp01(heightSmoothingSpeed * timeDeltaTime) *
                                             Mathf::DeltaAngle(currentRotationY, targetRotationY + mouseYRotation);
    const Quaternion rot = Quaternion::Euler(pitch, yaw, 0.0f);
    // Placed back along the smoothed direction, so the line of sight passes cameraHeight above the
    // follow point at any angle.
    cam->SetPositionAndRotation(followTarget->position() - (rot * Vector3::forward()) * baseDistance +
                                    Vector3{0.0f, cameraHeight, 0.0f},
                                rot);
    ApplyRoll(cam);
}

// Sets z rather than adding to it, so the roll cannot build up from frame to frame. It comes last
// in both views, after pitch and yaw are final.
void VehicleCamera::ApplyRoll(Transform* cam) const {
    const Vector3 e = cam->eulerAngles();
    cam->SetRotation(Quaternion::Euler(e.x, e.y, Mathf::Clamp(currentTiltAngle, -kMaxRoll, kMaxRoll)));
}

void VehicleCamera::Reflect(TypeInfo& t) {
    using C = VehicleCamera;
    // Values worked out afresh for each placement, such as the camera heights and timeDeltaTime,
    // are not listed.
    VORIN_FIELDS(t, C, enableFreeAxis, enableTiltEffect, enableSpeedBasedDistance, enableSpeedBasedRotation,
                       enableCompactMode, baseDistance, cameraElevation, cameraHeight, heightSmoothingSpeed,
                       rotationSmoothingSpeed, rotationAxisSpeed, isZooming, currentTiltAngle,
                       boostFieldOfView, zoomOffset, mouseXRotation, mouseYRotation, currentRotationY,
                       targetRotationY);
    VORIN_METHOD(t, C, ResetCameraState);
}

}  // namespace dravenna
