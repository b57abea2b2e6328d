#pragma once
// A computer-driven car on the wheel physics with its own small engine, steering lock,
// suspension, stabiliser, assist, downforce and anti-roll bars (not the player's controller). It
// steers at a target: in marker mode one of the three lane markers that ride on the player's car
// (closing in, then coasting within 15 m; a police car keeps its foot down), in waypoint mode the
// next point of its loop. A car stuck under throttle, lying on its roof or fallen under the map
// is put back over its target.
//
// Split by concern:
//   ArtificialVehicleController.cpp  entry points, the lane markers, following the target
//   ArtificialVehicleDrive.cpp       wheels, engine, suspension and stabiliser, anti-roll bars
//   ArtificialVehicleReset.cpp       the stuck reset
#include <vector>

#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/physics/WheelHit.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class MainManager;

class ArtificialVehicleController final : public vorin::Component {
    VORIN_COMPONENT(ArtificialVehicleController)
public:
    // 0 and 1 steer, 2 and 3 drive; anti-roll pairs (0,1), (2,3); even wheels brake fully, odd half.
    std::vector<vorin::Ref<vorin::WheelCollider>> wheelColliders;
    std::vector<vorin::Ref<vorin::Transform>> wheelTransforms;  // visible wheels, same order
    std::vector<vorin::WheelHit> wheelHits;  // last ground hit per wheel (made at start)
    std::vector<bool> wheelHitsAny;          // whether each wheel had one
    float steerAngle = 15.0f;                 // deg, lock in force (recomputed from speed)
    float highSpeedSteerAngle = 5.0f;         // deg, lock at speed
    float highSpeedSteerAngleAtSpeed = 100.0f;  // speed value where that lock is reached
    float antiRoll = 10000.0f;                // N per unit of travel difference
    float engineTorque = 1430.0f;             // N m per driven wheel at full throttle
    float maxSpeed = 110.0f;                  // speed value above which the engine gives nothing
    float brakeTorque = 600.0f;               // N m
    vorin::Ref<vorin::GameObject> nightLights;
    vorin::Ref<vorin::GameObject> brakeLights;
    vorin::Ref<vorin::Transform> centerOfMass;  // its local position becomes the body's
    vorin::Ref<vorin::AudioSource> engineSound;
    vorin::Ref<MainManager> mainManager;       // the player's car it follows in marker mode
    bool isMoving = false;                     // set in the scene: the car is to drive
    bool isPolice = false;
    bool isNightLight = false;
    float naturalFrequency = 35000.0f;         // written as every wheel's spring, N/m
    float dampingRatio = 3500.0f;              // written as every wheel's damper, N s/m
    float forceShift = 0.25f;                  // m, lowers the force application point
    float stability = 0.25f;                   // look-ahead of the airborne stabiliser
    float steerHelper = 0.75f;                 // share of the yaw change the velocity follows
    std::vector<vorin::Ref<vorin::Transform>> pathPoints{vorin::Ref<vorin::Transform>()};  // waypoint mode
    bool left = false, right = false;          // lane: left marker, right marker, else middle
    bool followVehicle = true;                 // marker mode (true) or waypoint mode
    vorin::Ref<vorin::Transform> pathVehicleLeft, pathVehicleRight, pathVehicleMiddle;
    int currentPathIndex = 0;
    vorin::Ref<vorin::Rigidbody> carRigidbody;
    float speedMph = 0.0f;                     // speed value: 2 x m/s
    float randomRange = 0.0f;                  // m, marker-mode reset offset, from [5, 15]
    float horizontal = 0.0f;                   // steering input, -1..1
    float vertical = 0.0f;                     // throttle, 0 or 1
    float currentSteerAngle = 0.0f;            // deg, the configured lock
    float rotation = 0.0f;                     // deg, wheel spin shared by all wheels
    float timer = 5.0f;                        // s, stuck countdown
    vorin::Ref<vorin::Transform> targetTransform;
    vorin::Vector3 steerVector;                // the target in the car's own frame
    float m_OldRotation = 0.0f;                // deg, yaw at the previous step
    float oneOver360 = 0.5f;                   // spin degrees per second per rpm

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    static void Reflect(vorin::TypeInfo& t);

    // The phases, in the order they run.
    void FindLaneMarkers();
    void Lights();
    void EngineSound();
    void GroundHits();
    void StuckReset();
    void FollowTheTarget();
    void Wheels();
    void Engine();
    void Suspension();
    void AntiRollBars();

private:
    void SteerAt(vorin::Transform& target);
    bool targetReported_ = false;  // a car with nothing to follow says so once
};

}  // namespace dravenna
