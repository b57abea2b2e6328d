/*
 * Turns look input into two target rotations, yaw for the body and tilt for the camera, and writes
 * them to the two transforms. Update only samples the input; the targets move when a caller runs
 * LookRotation, and Init should come first so that they start from the transforms' present
 * rotations. Because the targets are kept apart from the transforms, smoothing can lag behind them
 * without losing input.
 */
#include "game/characters/FirstPersonCamera.h"

#include <cmath>

#include "game/driving/MainManager.h"
#include "game/touch/TouchInputController.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void FirstPersonCamera::Update() {
    MainManager* m = mainManager;
    if (m && m->mobileController) {
        if (TouchInputController* touch = m->touchManager) {
            mouseX = touch->GetTouchAxis("Mouse X");
            mouseY = touch->GetTouchAxis("Mouse Y");
        }
        rightMouseKey = true;
    } else {
        mouseX = Input::GetAxis("Mouse X");
        mouseY = Input::GetAxis("Mouse Y");
        rightMouseKey = Input::GetMouseButton(1);
    }
    // Each LookRotation multiplies onto the previous target, so one NaN taken in here would stay
    // in the rotation for good.
    mouseX = Finite(mouseX);
    mouseY = Finite(mouseY);
}

void FirstPersonCamera::Init(Transform* character, Transform* camera) {
    if (camera) m_CameraTargetRot = camera->localRotation();
    if (character) m_CharacterTargetRot = character->localRotation();
}

void FirstPersonCamera::LookRotation(Transform* character, Transform* camera) {
    if (!character || !camera) return;
    const float yaw = rightMouseKey ? mouseX * sensitivity : 0.0f;
    const float tilt = rightMouseKey ? mouseY * sensitivity : 0.0f;
    // Positive tilt looks down, hence the minus: mouseY 1.5 at sensitivity 2 tilts the view 3
    // degrees up.
    m_CameraTargetRot = m_CameraTargetRot * Quaternion::Euler(-tilt, 0.0f, 0.0f);
    m_CharacterTargetRot = m_CharacterTargetRot * Quaternion::Euler(0.0f, yaw, 0.0f);
    if (clampRotaion) m_CameraTargetRot = ClampRotationAroundXAxis(m_CameraTargetRot);
    if (smoothRotation) {
        // smoothTime works as a rate: 5 with a 0.02 s frame covers a tenth of the remaining angle.
        const float t = smoothTime * Time::deltaTime();
        character->SetLocalRotation(Quaternion::Slerp(character->localRotation(), m_CharacterTargetRot, t));
        camera->SetLocalRotation(Quaternion::Slerp(camera->localRotation(), m_CameraTargetRot, t));
    } else {
        character->SetLocalRotation(m_CharacterTargetRot);
        camera->SetLocalRotation(m_CameraTargetRot);
    }
}

Quaternion FirstPersonCamera::ClampRotationAroundXAxis(Quaternion q) const {
    // A turn about x alone, written as (x/w, 0, 0, 1): its angle is 2 atan(x/w).
    if (!(std::fabs(q.w) > 1e-6f)) return q;
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1.0f;
    // The factor is 2 * 180 / pi, and its inverse below turns the angle back. With a limit of 50,
    // a 60 degree tilt has x = tan(30) = 0.577, is cut to 50 and leaves as tan(25) = 0.466 before
    // normalizing.
    float angle = 114.59156f * std::atan(q.x);
    angle = angle < MinimumX ? MinimumX : (angle > MaximumX ? MaximumX : angle);
    q.x = std::tan(0.008726646f * angle);
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + 1.0f);
    return {q.x / n, q.y / n, q.z / n, 1.0f / n};
}

// Reports 180 when w is near zero, where x / w has no usable value.
float FirstPersonCamera::TiltDegrees() const {
    const Quaternion& q = m_CameraTargetRot;
    if (!(std::fabs(q.w) > 1e-6f)) return 180.0f;
    return 114.59156f * std::atan(q.x / q.w);
}

void FirstPersonCamera::Reflect(TypeInfo& t) {
    using C = FirstPersonCamera;
    VORIN_FIELDS(t, C, clampRotaion, smoothRotation, sensitivity, MinimumX, MaximumX, smoothTime);
}

}  // namespace dravenna
