#pragma once
// The player's drivable car. It sits on the car's root next to the rigid body, reads the driver
// inputs the scene manager gathers, and turns them into steer angles, motor and brake torques,
// friction-curve changes and extra forces on the body. Other systems poll its public state.
//
// The component is one class whose work is split by concern across files:
//   VehicleController.cpp  creation, start, the frame and physics-step pipelines, the gear table
//   VehicleHandling.cpp    the handling presets and what each keeps doing every frame
//   VehicleDriveTrain.cpp  ignition, gearbox, engine torque, differential
//   VehicleSteering.cpp    steering, brakes, burnout spin
//   VehicleAids.cpp        the five driving aids
//   VehicleControls.cpp    keyboard and on-screen inputs
//   VehicleLights.cpp      head, brake, reverse and indicator lamps
//   VehicleGround.cpp      ground contact and the ground-tag ray
//   VehicleReset.cpp       the three ways back onto the wheels
//   VehicleSuspension.cpp  springs and anti-roll bars
//   VehicleEffects.cpp     engine audio, exhaust, boost reserve, crash effects
//
// Speeds are in the vehicle's speed unit, twice the body's speed in m/s (carSpeed); angles in
// degrees; torques in N m. Fields marked "template" are tuning a car's template sets; the rest is
// runtime state the component owns.
#include <string>
#include <vector>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/KeptActivity.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Routine.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/physics/WheelFrictionCurve.h"
#include "vorin/physics/WheelHit.h"
#include "game/vehicle/DriverInputs.h"
#include "game/vehicle/GearTorqueCurve.h"
#include "game/vehicle/WheelAlignment.h"

namespace vorin {
class ParticleSystem;
class TypeInfo;
struct Collision;
}

namespace dravenna {

class VehicleController final : public vorin::Component {
    VORIN_COMPONENT(VehicleController)
public:
    enum class ControllerType { Simulator = 0, Drift = 1, DriftPro = 2, Arcade = 3, Fun = 4, Driver = 5, Classic = 6, Default = 7 };
    enum class DriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };

    // --- references ---------------------------------------------------------------------------
    // The driver's inputs: those of the "Manager" object, found at Awake; null in the garage.
    DriverInputs* driver() const { return driverSource_ ? driverInputs_ : nullptr; }
    // Points the car at a driver: a component that carries DriverInputs (or null for none).
    void SetDriver(vorin::Component* source);
    // Wheel order matters everywhere: front-left, front-right, rear-left, rear-right; each axle
    // list holds its left wheel first. Index 2 (rear-left) is the drift reference wheel. Each
    // entry is the wheel's alignment component, which carries its collider.
    std::vector<vorin::Ref<WheelAlignment>> allWheelColliders;    // template
    std::vector<vorin::Ref<WheelAlignment>> rearWheelColliders;   // template
    std::vector<vorin::Ref<WheelAlignment>> frontWheelColliders;  // template
    std::vector<bool> wheelHitsAny;                         // per wheel: on the ground this frame
    std::vector<vorin::WheelHit> wheelHits;                 // per wheel: this frame's ground hit
    std::vector<vorin::WheelFrictionCurve> forwardFrictionCurve;   // per wheel working copies
    std::vector<vorin::WheelFrictionCurve> sidewaysFrictionCurve;
    bool isGround = true;  // all four wheels touch the ground

    // --- steering -----------------------------------------------------------------------------
    float steeringAngle = 40.0f;        // template: deg, low-speed angle; recomputed every step
    float steeringLock = 10.0f;         // template: deg, steer angle at high speed
    float steeringSensitivity = 100.0f; // template: speed scale (m/s x 3) over which it shrinks
    vorin::Ref<vorin::Transform> steeringWheel;  // template: the cabin's steering-wheel mesh
    float driftAngle = 0.0f;            // extra steer input at the front (DriftPro counter-steer)
    float steeringAngleStart = 0.0f;    // deg, steer angle at standstill

    // --- drive train --------------------------------------------------------------------------
    int totalGears = 5;              // template: forward gears
    int currentGear = 0;             // 0-based; shown as currentGear + 1
    float engineTorque = 2500.0f;    // template: N m, motor torque scale
    float brakeTorque = 4000.0f;     // template: N m, brake torque scale
    float maxSpeed = 180.0f;         // template: speed units; raised by 10 at start
    float maxReverseSpeed = 40.0f;   // template: speed units
    float maxAngularVelocity = 1.0f; // template: rad/s, copied to the body at start

    // --- body lean ----------------------------------------------------------------------------
    vorin::Ref<vorin::GameObject> chassis;  // template: the body mesh that leans
    float chassisVerticalLean = 2.0f;       // template: pitch-lean gain
    float chassisHorizontalLean = 3.0f;     // template: roll-lean gain

    float carSpeed = 0.0f;      // speed units: 2 x body speed (m/s), every step
    float antiRoll = 10000.0f;  // N per unit of travel difference; rewritten every step
    DriveType driveType = DriveType::RearWheelDrive;       // template
    ControllerType controllerType = ControllerType::Default;  // template: handling preset
    std::vector<float> gearSpeed;     // speed units: upper speed of gear i is gearSpeed[i + 1]
    std::vector<float> gearMinSpeed;  // speed units: at or below gearMinSpeed[i] gear i shifts down
    GearTorqueCurve gearTorqueCurve;  // motor-torque divisor by gear
    bool isReverse = false;
    bool reverseEngaged = false;  // reverse drive is in: pulled back at rest, or held on after stopping
    bool reverseBrake = false;    // the pulled-back throttle is braking the car to rest
    bool reverseHeld = false;     // the throttle was pulled back last frame
    float reverseRestTime = 0.0f; // s at rest with the throttle pulled back, reverse not yet in
    bool isMoving = false;       // carSpeed > 5
    bool changingGear = false;   // a gear change is under way
    bool canControl = false;     // the engine runs
    bool automaticGear = true;   // written by the scene manager's gear lever
    float differantialRatioRight = 0.0f;  // torque share of the right driven wheels, 0..1
    float differantialRatioLeft = 0.0f;   // torque share of the left driven wheels, 0..1
    float differantialDifference = 0.0f;  // rpm, rear right minus rear left, within +-50
    float horizontalLean = 0.0f;  // deg, roll lean of the chassis mesh
    float verticalLean = 0.0f;    // deg, pitch lean of the chassis mesh
    vorin::Ref<vorin::Rigidbody> carRigidbody;
    vorin::Vector3 thisTransform;  // world position at start; the fall-through reset returns here
    float fireTimer = 0.0f;        // exhaust-fire countdown, 1.5 units a second
    float resetTimer = 5.0f;       // s, upside-down timer
    bool setControllerType = false;
    ControllerType previousControllerType = ControllerType::Default;
    vorin::WaitForSeconds waitTwoSeconds{0.25f};  // the gear-change pause (a quarter second)
    float currentSpinSpeed = 0.0f;  // deg/s, burnout spin rate

    // --- suspension ---------------------------------------------------------------------------
    bool setSuspDistance = false;    // template: recompute the travel every step
    float suspensionProfile = 0.0f;  // template: -1 soft .. 1 stiff, written by the garage
    float naturalFrequency = 10.0f;  // rad/s, recomputed from suspensionProfile every step
    float dampingRatio = 0.8f;       // recomputed from suspensionProfile every step
    float stability = 0.3f;          // template: upright-keeping gain
    float downForce = 15.0f;         // template: airborne down-force gain
    float forcePointShift = 0.25f;   // template: m, suspension force point shift

    // --- aids ---------------------------------------------------------------------------------
    float vehicleRotation = 0.0f;  // deg, yaw of the previous yaw-hold
    float velocityAngle = 0.0f;    // deg, the steer helper's yaw-rate angle
    float lastVelocity = 0.0f;     // m/s, forward velocity in the car's frame
    float boostTimer = 1.0f;       // boost reserve 0..1
    std::string wheelTag = "Asphalt";  // tag of the ground under the car
    float velocity = 0.0f;         // rate state of the angular-drag smoothing
    float currentValue = 1.75f;    // smoothed angular drag, 1/s
    float smoothTime = 0.3f;       // s, angular-drag smoothing time
    float wheelStiffness = 2.0f;   // base stiffness of the sideways curves
    float driftHelper = 0.75f;
    float antiLockBrake = 0.5f;         // share of the handbrake torque a slipping wheel keeps
    float electronicStability = 0.5f;   // share of brakeTorque the stability control may use
    float steerHelper = 0.5f;
    float tractionHelper = 0.1f;
    bool setAntiLockBrake = true;
    bool setElectronicStability = true;
    bool setSteerHelper = true;
    bool setTractionHelper = true;
    bool setDriftHelper = true;
    vorin::Ref<vorin::Transform> velocityDirection;  // marker turned toward the travel
    vorin::Ref<vorin::Transform> steeringDirection;  // marker turned with the front wheels

    // --- audio --------------------------------------------------------------------------------
    std::vector<vorin::AudioClipPtr> wheelSlipSounds;  // template: 0 asphalt, 1 grass and dirt
    vorin::Ref<vorin::AudioSource> engineSoundIdle, engineSoundLow, engineSoundHigh;  // template
    vorin::Ref<vorin::AudioSource> engineStartSound;  // template
    vorin::Ref<vorin::AudioSource> gearSound;         // template
    vorin::Ref<vorin::AudioSource> windSound;         // template
    vorin::Ref<vorin::AudioSource> brakeSound;        // template
    vorin::Ref<vorin::AudioSource> wheelSlipAudio;    // template: shared by the four wheels
    vorin::Ref<vorin::AudioSource> indicatorSound;    // template
    vorin::Ref<vorin::AudioSource> crashSound;        // template
    float minPitchSound = 0.5f;      // template: lowest engine pitch
    float maxPitchSound = 1.5f;      // template: highest engine pitch
    float rateOfPitchChange = 1.0f;  // template: engine pitch gain
    std::vector<float> speedFactors;  // per gear: 1 / (gearSpeed + 1)
    float tempEngineAudioPitch = 0.0f;
    float engineAudioPitch = 0.0f;

    // --- inputs of this frame -----------------------------------------------------------------
    float steerInput = 0.0f;  // -1 left .. 1 right, smoothed
    float motorInput = 0.0f;  // forward positive, reverse negative
    bool brakeKey = false, burnoutKey = false, boostKey = false, handbrakeKey = false, headLightsKey = false,
         startEngineKey = false, resetKey = false, leftIndicatorKey = false, rightIndicatorKey = false,
         middleIndicatorKey = false;
    bool driftCamera = false;  // asks the scene manager for the drift camera; it clears this
    bool spinNeutral = false;  // the burnout in place is running

    // --- lights and effects -------------------------------------------------------------------
    vorin::Ref<vorin::GameObject> headLights, brakeLights, reverseLights;  // template
    vorin::Ref<vorin::GameObject> indicatorLights;  // template: lamps 0, 1 left and 2, 3 right
    std::vector<vorin::Ref<vorin::GameObject>> indicatorLightsArray;
    vorin::Ref<vorin::GameObject> boostExhaustGas, fireExhaustGas, normalExhaustGas, heavyExhaustGas;  // template
    vorin::Ref<vorin::GameObject> sparkParticleFX;  // template
    vorin::Ref<vorin::GameObject> asphaltParticleFX, grassParticleFX;  // template

    // --- entry points -------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const vorin::Collision& collision) override;

    // Builds the gear table, copies the wheels' curves and creates the direction markers.
    void LoadHandlingData();
    // Logs an error naming the fault when the wheels are not four colliders in FL, FR, RL, RR
    // order with the axle lists as their pairs, or when no wheel is driven.
    bool CheckWheelLayout() const;
    // The collider a wheel entry carries; null when the entry or its collider is gone.
    static vorin::WheelCollider* ColliderOf(const vorin::Ref<WheelAlignment>& wheel);
    // Asks for the four wheels' scripts and colliders at once: the step reads them all through,
    // and with many cars about each would otherwise wait for memory where it is first read.
    void PrefetchWheels() const;
    void SetEngineSounds(vorin::AudioClipPtr lowClip, vorin::AudioClipPtr highClip);

    // Frame steps, in pipeline order.
    void Controls();
    void ShiftGears();
    void Lights();
    void Controller();
    void LoadControllerData();
    void CarHit();
    void StartEngine();
    void ExhaustGas();
    void ResetVehicle();

    // Physics steps, in pipeline order.
    void Steer();
    void Engine();
    void Brake();
    void Audio();
    void Stabilizer();
    void Suspension();
    void AntiRollBars();
    void Differential();
    void SpinBrake();

    vorin::Routine ChangingGear(int gearChanger);
    void ShouldTheEngineStart();

    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Ref<vorin::Component> driverSource_;  // reads as null once the driver is destroyed
    DriverInputs* driverInputs_ = nullptr;
    // The garage has no scene manager: the car only stands on its springs with its lamps dark.
    void IdleWithoutManager();
    void ApplyPreset();
    void YawHold(float strength);
    void SmoothAngularDrag(float target);
    void ApplyArcadeDrag();
    float RearLeftSlip() const;
    float CurrentYaw() const;
    void SetMotorInputFromThrottle(float vertical);
    void SmoothSteerInput(float target);
    void KeyboardSteer(float target);
    float GateReverse(float requested);
    float RevLimit(const vorin::WheelCollider& wheel, float bandTop) const;
    void KeyboardControls();
    void ManagerControls();
    void PutUpright(bool keepHorizontalVelocity, vorin::Vector3 position);
    void DriftHelperStep(float x, float sp, bool sliding);
    void AntiLockBrakeStep();
    void ElectronicStabilityStep(bool braking);
    void SteerHelperStep();
    void TractionHelperStep(bool braking);
    // The lamps and exhaust objects switched every frame, remembered so that a frame with no
    // change reads none of them.
    enum KeptSlot {
        kHeadLights,
        kBrakeLights,
        kReverseLights,
        kIndicatorLights,  // four slots, lamps 0 to 3
        kNormalExhaust = kIndicatorLights + 4,
        kHeavyExhaust,
        kHeavyExhaustGroup,  // the heavy exhaust's parent, kept under the heavy exhaust
        kBoostExhaust,
        kFireExhaust,
        kKeptSlots
    };
    vorin::KeptActivity<kKeptSlots> kept_;
    // The exhausts' particle systems, looked up again only after a component came or went or an
    // object changed parent anywhere (Transform::hierarchyVersion()).
    struct KeptSystem {
        const vorin::GameObject* object = nullptr;
        vorin::ParticleSystem* system = nullptr;
        unsigned long long at = 0;
    };
    KeptSystem normalExhaustSystem_, heavyExhaustSystem_;
    static vorin::ParticleSystem* ExhaustSystem(KeptSystem& kept, vorin::GameObject* exhaust);
    // Switches `target` on or off; `slot` below 0 switches without remembering.
    void SetKept(int slot, const vorin::Ref<vorin::GameObject>& target, bool on);
    void SetLamp(int slot, const vorin::Ref<vorin::GameObject>& lamp, bool on) { SetKept(slot, lamp, on); }
    static int IndicatorSlot(size_t i) { return i < 4 ? kIndicatorLights + static_cast<int>(i) : -1; }
};

}  // namespace dravenna
