#pragma once
// The third-person camera that follows the player's car. As a chase camera it swings in behind
// the car; with enableFreeAxis it is an orbit camera the player turns by dragging (or with the
// right mouse button). It widens its view and pulls back with speed, rolls into slides, opens
// further while the boost burns, and zooms with a pinch or the mouse wheel.
//
// Several camera objects of the driving scene carry it with their own settings; only the active
// one runs. References it is not given come from the scene manager as soon as that has found
// the car.
#include "vorin/core/Component.h"
#include "vorin/core/Rect.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"
#include "vorin/physics/Rigidbody.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;
class VehicleController;

class VehicleCamera final : public vorin::Component {
    VORIN_COMPONENT(VehicleCamera)
public:
    vorin::Ref<VehicleController> vehicleController;  // from MainManager.vehicle
    vorin::Ref<vorin::Transform> followTarget;        // point followed and looked at; MainManager.follow
    vorin::Ref<vorin::Transform> targetTransform;     // the car, for the tilt; MainManager.target
    vorin::Ref<vorin::Rigidbody> carRigidbody;        // the car's, for the slide angle
    vorin::Ref<vorin::Transform> carTransform;        // the car's, for the slide angle
    bool enableFreeAxis = false;            // orbit camera instead of chase camera
    bool enableTiltEffect = true;           // roll with lateral speed
    bool enableSpeedBasedDistance = true;   // distance and field of view follow speed
    bool enableSpeedBasedRotation = true;   // swing speed follows speed
    bool enableCompactMode = false;         // short, nearly constant distance (speed distance off)
    vorin::Ref<MainManager> mainManager;    // references and input mode; must be set
    vorin::Ref<vorin::Transform> cameraTransform;  // carries the camera; this object's when unset
    float baseDistance = 10.0f;           // m behind the follow point
    float cameraElevation = 1.0f;         // m above the follow point looked at; orbit pitch offset, deg
    float directionMultiplier = 1.0f;     // kept for the camera objects' settings; unused
    float cameraHeight = 5.0f;            // m above the follow point
    float heightSmoothingSpeed = 2.0f;    // 1/s: chase height, orbit yaw
    float rotationSmoothingSpeed = 3.0f;  // 1/s: chase yaw, orbit pitch
    float rotationAxisSpeed = 750.0f;     // orbit drag gain
    bool isZooming = false;               // a zoom gesture this frame
    float currentTiltAngle = 0.0f;        // deg of roll
    float timeDeltaTime = 0.0f;           // this frame's smoothing step; 0 during a burnout spin
    float boostFieldOfView = 0.0f;        // deg, 0..5 extra while boosting
    float zoomOffset = 0.0f;              // m, -5..10 added to the distance
    float mouseXRotation = 0.0f;          // deg, orbit pitch offset, -20..80
    float mouseYRotation = 0.0f;          // deg, orbit yaw offset
    vorin::Rect centerScreenArea;         // kept for the camera objects' settings; unused
    vorin::Rect middleScreenArea;         // central half of the screen, where a pinch must start
    float targetRotationX = 0.0f, targetRotationY = 0.0f;    // follow point's pitch and yaw, deg
    float currentRotationX = 0.0f, currentRotationY = 0.0f;  // camera's pitch and yaw, deg
    float currentCameraHeight = 0.0f, targetCameraHeight = 0.0f;  // world m

    static constexpr float kMinZoom = -5.0f;  // m
    static constexpr float kMaxZoom = 10.0f;  // m

    void InitializeReferences();
    void UpdateCameraParameters();
    void HandleZoomInput();
    void HandleKeyboardInput(float followYaw);
    void UpdateFixedAxisCamera();
    void UpdateFreeAxisCamera();
    // Orbit offsets back to 0 (also when the camera is switched away).
    void ResetCameraState();
    // x in [0.25, 0.75] of the screen width and y likewise of the height, bounds included.
    bool IsInCenterScreenArea(vorin::Vector2 position) const;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Transform* CameraTransform() const;
    // Camera roll from the tilt, keeping pitch and yaw.
    void ApplyRoll(vorin::Transform* cam) const;
};

}  // namespace dravenna
