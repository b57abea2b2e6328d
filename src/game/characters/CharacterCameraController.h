#pragma once
// The orbit camera that follows the animator-driven character: orbits with the right mouse
// button held and with the sideways keys, zooms by the scroll wheel, and keeps the cursor locked
// while playing (Escape frees it, a left click takes it back).
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class CharacterCameraController final : public vorin::Component {
    VORIN_COMPONENT(CharacterCameraController)
public:
    bool thirdPerson = true;  // orbit mode
    bool lockCursor = true;
    float mouseX = 0.0f, mouseY = 0.0f, horizontal = 0.0f, scrollWheel = 0.0f;  // inputs of this frame
    bool escapeKey = false, leftMouseKey = false, rightMouseKey = false;
    vorin::Ref<vorin::Transform> target;  // the body followed
    vorin::Vector3 thirdPersonOffset;
    float distance = 3.5f;  // m
    float minDistance = 1.5f, maxDistance = 6.0f;
    float orbitSpeed = 120.0f;
    float mouseSensitivity = 3.0f;
    float scrollSensitivity = 2.0f;
    float minPitch = -20.0f, maxPitch = 60.0f;  // degrees
    float yaw = 0.0f, pitch = 0.0f;             // degrees
    bool m_cursorIsLocked = true;
    // What the cursor-lock update last asked of the window's cursor.
    bool cursorLocked = false, cursorVisible = true;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void UpdateCursorLock();
    void SetCursorLock(bool value);

    static void Reflect(vorin::TypeInfo& t);

private:
    void InternalLockUpdate();
};

}  // namespace dravenna
