#pragma once
// The orbit camera behind the walking character: orbits by touch drag, the joystick's sideways
// push or the right mouse button, zooms by scroll, and lowers its look point while crouching.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class ThirdPersonCamera final : public vorin::Component {
    VORIN_COMPONENT(ThirdPersonCamera)
public:
    vorin::Ref<vorin::Transform> target;  // the body followed
    vorin::Vector3 offset;                // added to the target's position for the look point
    float distance = 3.5f;                // m
    float minDistance = 1.5f, maxDistance = 6.0f;
    float orbitSpeed = 120.0f;
    float smoothSpeed = 5.0f;             // 1/s of the crouch offset
    float mouseSensitivity = 3.0f;
    float scrollSensitivity = 2.0f;
    float minPitch = -20.0f, maxPitch = 60.0f;  // degrees
    float crouchHeight = -0.4f;           // m
    float currentYOffset = 0.0f;
    vorin::Ref<MainManager> mainManager;
    bool controlKey = false;
    bool rightMouseKey = true;
    float mouseX = 0.0f, mouseY = 0.0f, mouseScroll = 0.0f, horizontal = 0.0f;
    float yaw = 0.0f, pitch = 0.0f;  // degrees

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
