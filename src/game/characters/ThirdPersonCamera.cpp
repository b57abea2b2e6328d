/*
 * Orbits a look point on its target. Update samples touch, mouse or keyboard into fields, and
 * LateUpdate turns those into yaw, pitch, distance and crouch offset and then places the camera,
 * after the walkers have moved in their own updates. These four values carry over between frames,
 * while the position is rebuilt from them each time.
 */
#include "game/characters/ThirdPersonCamera.h"

#include <cmath>

#include "game/driving/MainManager.h"
#include "game/touch/TouchInputController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/input/Input.h"

namespace dravenna {
using namespace vorin;

namespace {

float Finite(float v) { return std::isfinite(v) ? v : 0.0f; }

}  // namespace

void ThirdPersonCamera::Start() {
    // Taking the yaw from the placed transform keeps its heading on the first frame; the pitch
    // starts at a fixed angle.
    yaw = transform()->eulerAngles().y;
    pitch = 7.0f;
}

void ThirdPersonCamera::Update() {
    MainManager* m = mainManager;
    if (m && m->mobileController) {
        rightMouseKey = true;
        if (TouchInputController* touch = m->touchManager) {
            mouseX = touch->GetTouchAxis("Mouse X");
            mouseY = touch->GetTouchAxis("Mouse Y");
        }
        horizontal = Input::GetVirtualAxis("Horizontal");
        mouseScroll = Input::GetVirtualAxis("Mouse ScrollWheel");
        controlKey = m->crouch;
    } else {
        mouseX = Input::GetAxis("Mouse X");
        mouseY = Input::GetAxis("Mouse Y");
        horizontal = Input::GetAxis("Horizontal");
        mouseScroll = Input::GetAxis("Mouse ScrollWheel");
        rightMouseKey = Input::GetMouseButton(1);
        controlKey = Input::GetKey(KeyCode::C);
    }
    // Yaw, pitch and distance accumulate these inputs, so a single NaN would never leave them.
    mouseX = Finite(mouseX);
    mouseY = Finite(mouseY);
    horizontal = Finite(horizontal);
    mouseScroll = Finite(mouseScroll);
}

void ThirdPersonCamera::LateUpdate() {
    const float dt = Time::deltaTime();
    if (rightMouseKey) {
        // With mouseX 0.5, a 0.02 s frame and the default settings this turns 0.5 * 3 * 0.02 * 120
        // = 3.6 degrees.
        yaw += mouseX * mouseSensitivity * dt * orbitSpeed;
        pitch -= mouseY * mouseSensitivity * dt * orbitSpeed;
    }
    // Sideways input orbits without the button: a full push turns 0.45 * 120 = 54 degrees per
    // second.
    yaw += horizontal * 0.45f * dt * orbitSpeed;
    // Kept in one turn so a long session of orbiting never loses precision.
    yaw = std::fmod(yaw, 360.0f);
    pitch = Mathf::Clamp(pitch, minPitch, maxPitch);
    // Scrolling forward moves closer: 0.5 takes the distance from 3.5 to 2.5.
    if (std::fabs(mouseScroll) > 0.001f)
        distance = Mathf::Clamp(distance - mouseScroll * scrollSensitivity, minDistance, maxDistance);
    // Covers a share of the remaining offset each frame; the clamp stops a long frame from
    // overshooting.
    currentYOffset += Mathf::Clamp01(dt * smoothSpeed) * ((controlKey ? crouchHeight : 0.0f) - currentYOffset);
    Transform* body = target;
    if (!body) return;
    const Vector3 lookAt = body->position() + offset + Vector3{0.0f, currentYOffset, 0.0f};
    const Quaternion rotation = Quaternion::Euler(pitch, yaw, 0.0f);
    transform()->SetPosition(lookAt - rotation * Vector3::forward() * distance);
    transform()->LookAt(lookAt);
}

void ThirdPersonCamera::Reflect(TypeInfo& t) {
    using C = ThirdPersonCamera;
    VORIN_FIELDS(t, C, offset, distance, minDistance, maxDistance, orbitSpeed, smoothSpeed, mouseSensitivity,
                       scrollSensitivity, minPitch, maxPitch, crouchHeight, currentYOffset, controlKey, rightMouseKey,
                       mouseX, mouseY, mouseScroll, horizontal, yaw, pitch);
}

}  // namespace dravenna
