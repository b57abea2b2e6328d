#pragma once
// The eyes of the first-person walker: turns the body left and right and tilts the camera up and
// down by touch drag on a phone, by the mouse with the right button held on the desktop. The tilt
// is clamped unless clampRotaion is off.
#include "vorin/core/Component.h"
#include "vorin/core/Quaternion.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class FirstPersonCamera final : public vorin::Component {
    VORIN_COMPONENT(FirstPersonCamera)
public:
    bool clampRotaion = true;
    bool smoothRotation = false;
    float sensitivity = 2.0f;  // degrees per unit of look input
    float MinimumX = -50.0f, MaximumX = 50.0f;  // tilt limits, degrees
    float smoothTime = 5.0f;   // 1/s
    vorin::Ref<MainManager> mainManager;
    bool rightMouseKey = false;
    float mouseX = 0.0f, mouseY = 0.0f;
    vorin::Quaternion m_CharacterTargetRot;
    vorin::Quaternion m_CameraTargetRot;

    void Update() override;

    void Init(vorin::Transform* character, vorin::Transform* camera);
    void LookRotation(vorin::Transform* character, vorin::Transform* camera);
    vorin::Quaternion ClampRotationAroundXAxis(vorin::Quaternion q) const;
    // The camera's tilt in degrees (positive looks down), read from m_CameraTargetRot.
    float TiltDegrees() const;

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
