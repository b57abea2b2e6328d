#pragma once
// Three camera rigs in one component, one mode per camera object:
//   action     waits ahead of the car beside the road, zooms in as it passes and goes ahead again
//              once the car is too far away;
//   cinematic  swings round to film the car from the front at a fixed distance;
//   photo      rides with the car at one of a set of viewpoints and jumps to another every few
//              seconds.
// Action mode wins over cinematic, cinematic over photo. The component runs only while its
// camera object is active.
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/core/Vector.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;
class VehicleController;

class CinematicCamera final : public vorin::Component {
    VORIN_COMPONENT(CinematicCamera)
public:
    vorin::Ref<vorin::Transform> targetTransform;     // the car; MainManager.target
    vorin::Ref<VehicleController> vehicleController;  // MainManager.vehicle
    bool enableActionMode = true;
    bool enableCinematicMode = true;
    bool enablePhotoMode = false;
    vorin::Ref<MainManager> mainManager;
    vorin::Ref<vorin::Transform> cameraTransform;  // carries the camera; this object's when unset
    float currentDistance = 10.0f;     // m from the camera to the car (action)
    float maxCameraDistance = 50.0f;   // m: how far ahead the action camera waits, and when it moves on
    float minFieldOfView = 20.0f;      // deg, action camera at long range
    float maxFieldOfView = 60.0f;      // deg, action camera beyond a tenth of the range
    std::vector<vorin::Vector3> predefinedPositions;  // photo viewpoints: camera local positions, m
    std::vector<vorin::Vector3> predefinedRotations;  // and local Euler angles, deg, same index
    float photoTimer = 10.0f;              // s to the next photo viewpoint
    float positionSwitchInterval = 10.0f;  // s between photo viewpoints
    vorin::Vector3 targetCameraPosition;   // aim point (action) or rig position (cinematic)
    vorin::Vector3 smoothedCameraPosition; // smoothed aim point (action)
    float targetFieldOfView = 40.0f;       // deg, cinematic
    bool isInitialized = false;            // kept for the camera objects' settings; unused

    static constexpr float SMOOTHING_SPEED = 5.0f;       // 1/s
    static constexpr float ROTATION_SPEED = 3.0f;        // 1/s
    static constexpr float CINEMATIC_DISTANCE = 10.0f;   // m
    static constexpr float POSITION_OFFSET = 5.0f;       // m the action camera steps toward the car
    static constexpr float SPEED_MULTIPLIER = 0.05f;     // s of lead per speed unit
    static constexpr float FOV_DISTANCE_MULTIPLIER = 1.5f;

    void InitializeReferences();
    void InitializeCameraMode();
    bool ValidateReferences() const;
    // Where the action camera waits next: the first thing 0..maxCameraDistance ahead within 15
    // degrees of the heading, or open ground 90 % of the way out, raised with the angle.
    vorin::Vector3 FindValidCameraPosition() const;
    void SetupActionMode();
    void UpdateActionModeCamera();
    void UpdateCinematicModeCamera();
    void UpdatePhotoModeCamera();
    void UpdatePhotoModeTimer();
    void SetRandomCameraPosition();
    void UpdateFieldOfView();

    void Start() override;
    // The frame of the switch already frames the car (Start comes a frame later).
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Transform* CameraTransform() const;
    bool modeInitializedOnEnable_ = false;
    bool PhotoMode() const { return !enableActionMode && !enableCinematicMode && enablePhotoMode; }
};

}  // namespace dravenna
