#pragma once
// The cockpit view. The camera rides on the car's interior point (tag "Interior"), which follows
// the car's rotation with a little lag, turns and leans slightly with the car's sideways speed,
// and rolls with the leaning body; the player looks around by dragging (or with the right mouse
// button), and R brings the view back to the road. The field of view opens with speed and boost.
//
// The interior point's parent is a pivot of its own on the car: the body roll turns the pivot,
// never the car. The component runs only while its camera object is active.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;
class VehicleController;

class InteriorCamera final : public vorin::Component {
    VORIN_COMPONENT(InteriorCamera)
public:
    vorin::Ref<vorin::Transform> targetTransform;    // the car; MainManager.target
    vorin::Ref<vorin::Transform> interiorTransform;  // carries the camera; MainManager.interior
    vorin::Ref<vorin::Transform> chassisTransform;   // the leaning body; MainManager.chassis
    vorin::Ref<VehicleController> vehicleController; // MainManager.vehicle
    bool enableTiltEffect = true;      // turn and lean with sideways speed
    bool enableSpeedBasedFOV = true;   // field of view follows speed
    vorin::Ref<MainManager> mainManager;
    vorin::Ref<vorin::Transform> cameraTransform;  // carries the camera; this object's when unset
    float mouseSensitivity = 4.0f;     // deg per unit of drag
    float maxVerticalAngle = 60.0f;    // deg, limit of the look yaw
    float maxHorizontalAngle = 60.0f;  // deg, limit of the look pitch
    float boostFieldOfView = 0.0f;     // deg, 0..5 extra while boosting
    float initialFieldOfView = 60.0f;  // deg, the camera's at start; used with the speed effect off
    float mouseX = 0.0f, mouseY = 0.0f;  // this frame's drag
    float mouseXRotation = 0.0f;       // deg, look pitch
    float mouseYRotation = 0.0f;       // deg, look yaw

    void InitializeReferences();
    void InitializeCameraSettings();
    void UpdateCameraFieldOfView();
    bool ValidateReferences() const;
    void SetupCameraParenting();
    void HandleMouseLook();
    void UpdateInteriorRotation();
    // Both look angles back to 0 (also when the camera is switched away).
    void ResetMouseLook();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    // The frame of the switch already looks from the driver's seat (Start comes a frame later).
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Transform* CameraTransform() const;
};

}  // namespace dravenna
