/*
 * Turns mouse and key input into an orbit pose around a followed body. Update samples the axes and
 * buttons into fields and settles the cursor flags; LateUpdate reads those fields, moves yaw,
 * pitch and distance, and places the camera. Yaw, pitch and distance carry over from frame to
 * frame.
 */
#include "game/characters/CharacterCameraController.h"

#include <cmath>

#include "vorin/core/Mathf.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {

// A single NaN or infinite axis value would stay in yaw and pitch for good, because they
// accumulate, so it counts as no input.
float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void CharacterCameraController::Start() {
    if (!thirdPerson) return;
    yaw = transform()->eulerAngles().y;
    pitch = 7.0f;
}

void CharacterCameraController::Update() {
    mouseX = Finite(Input::GetAxis("Mouse X"));
    mouseY = Finite(Input::GetAxis("Mouse Y"));
    horizontal = Finite(Input::GetAxis("Horizontal"));
    scrollWheel = Finite(Input::GetAxis("Mouse ScrollWheel"));
    escapeKey = Input::GetKeyUp(KeyCode::Escape);
    leftMouseKey = Input::GetMouseButton(0);
    rightMouseKey = Input::GetMouseButton(1);
    UpdateCursorLock();
}

void CharacterCameraController::LateUpdate() {
    Transform* body = target;
    if (!body || !thirdPerson) return;
    const float dt = Time::deltaTime();
    if (rightMouseKey) {
        // With the default settings, an axis value of 1 over a 0.02 s frame turns 1 * 3 * 0.02 *
        // 120 = 7.2 degrees.
        yaw += mouseX * mouseSensitivity * dt * orbitSpeed;
        pitch -= mouseY * mouseSensitivity * dt * orbitSpeed;
    }
    yaw += horizontal * 0.45f * dt * orbitSpeed;
    // Kept within one turn so a long session of orbiting never loses precision.
    yaw = std::fmod(yaw, 360.0f);
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    // The distance is limited only when the wheel moves, so a value set outside the range stays
    // until then.
    if (std::fabs(scrollWheel) > 0.001f)
        distance = Mathf::Clamp(distance - scrollWheel * scrollSensitivity, minDistance, maxDistance);
    const Vector3 lookAt = body->position() + thirdPersonOffset;
    const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
    // The rotation's forward runs from camera to body, so subtracting it puts the camera behind
    // the look-at point.
    transform()->SetPosition(lookAt - rotation * Vector3::forward() * distance);
    transform()->LookAt(lookAt);
}

void CharacterCameraController::UpdateCursorLock() {
    if (lockCursor) InternalLockUpdate();
}

void CharacterCameraController::SetCursorLock(bool value) {
    lockCursor = value;
    // Freed here directly, since UpdateCursorLock does nothing once lockCursor is off.
    if (!value) {
        cursorLocked = false;
        cursorVisible = true;
    }
}

void CharacterCameraController::InternalLockUpdate() {
    // Escape wins when both come in the same frame; with neither, the last state holds.
    if (escapeKey) m_cursorIsLocked = false;
    else if (leftMouseKey) m_cursorIsLocked = true;
    cursorLocked = m_cursorIsLocked;
    cursorVisible = !m_cursorIsLocked;
}

void CharacterCameraController::Reflect(TypeInfo& t) {
    using C = CharacterCameraController;
    VORIN_FIELDS(t, C, thirdPerson, lockCursor, mouseX, mouseY, horizontal, scrollWheel, escapeKey, leftMouseKey,
                       rightMouseKey, thirdPersonOffset, distance, minDistance, maxDistance, orbitSpeed,
                       mouseSensitivity, scrollSensitivity, minPitch, maxPitch, yaw, pitch, m_cursorIsLocked,
                       cursorLocked, cursorVisible);
}

}  // namespace dravenna
