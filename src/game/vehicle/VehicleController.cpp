/*
 * Sets a car up, then decides which of its subsystems run in each frame and each physics step, and
 * in what order. Awake finds the rigid body and the driver; Start sizes the per-wheel lists,
 * builds the gear table and checks the wheel layout. Update refreshes inputs and car state,
 * FixedUpdate applies steering, torques and forces, and the two pass data through the component's
 * fields. Without a driver both take a short path that leaves the car on its springs with its
 * lamps off.
 */
#include "game/vehicle/VehicleController.h"

#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Prefetch.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void VehicleController::Awake() {
    carRigidbody = GetComponent<Rigidbody>();
    // The garage has no "Manager" object: the car then only stands on its springs.
    Component* driverComponent = nullptr;
    // The search happens once, here, and the first component that carries DriverInputs wins. A
    // driver that appears later has to be handed over through SetDriver.
    if (GameObject* manager = GameObject::FindWithTag("Manager"))
        for (Component* c : manager->GetComponents<Component>())
            if (dynamic_cast<DriverInputs*>(c)) {
                driverComponent = c;
                break;
            }
    SetDriver(driverComponent);
    // The fixed step is the engine's 0.02 s already; every rate below assumes it.
}

// Keeps two views of one object: the raw DriverInputs pointer for reading, and a Ref to the
// component that reads as null once it is destroyed. driver() tests the Ref before handing out the
// raw pointer, so both must be set together. A source that is null or carries no DriverInputs
// clears both.
void VehicleController::SetDriver(Component* source) {
    driverInputs_ = dynamic_cast<DriverInputs*>(source);
    driverSource_ = driverInputs_ ? source : nullptr;
}

void VehicleController::Start() {
    // The indicator loop runs for the car's whole life; Lights only mutes and unmutes it.
    if (indicatorSound) indicatorSound->Play();
    thisTransform = transform()->position();
    const size_t wheels = allWheelColliders.size();
    // The per-wheel lists take their size from allWheelColliders and must have it before
    // LoadHandlingData runs, since that copies a wheel's curves only where an entry already
    // exists.
    wheelHits.assign(wheels, WheelHit{});
    wheelHitsAny.assign(wheels, false);
    sidewaysFrictionCurve.assign(wheels, WheelFrictionCurve{});
    forwardFrictionCurve.assign(wheels, WheelFrictionCurve{});
    indicatorLightsArray.clear();
    if (indicatorLights)
        for (Transform* lamp : indicatorLights->transform()->children()) indicatorLightsArray.push_back(lamp->gameObject());
    LoadHandlingData();
    if (carRigidbody) carRigidbody->maxAngularVelocity = maxAngularVelocity;
    CheckWheelLayout();
}

bool VehicleController::CheckWheelLayout() const {
    // Every per-wheel rule (the axles, the anti-roll bars, the drift reference wheel) reads the
    // wheels by position in the lists; a template that breaks the order would silently drive wrong.
    std::string fault;
    // Neither the index nor the result is checked here, so the order of the tests below matters:
    // the count of four comes before at(0) to at(3), and the null test comes before the positions
    // are read.
    const auto at = [&](size_t i) { return ColliderOf(allWheelColliders[i]); };
    const bool driven = driveType == DriveType::FrontWheelDrive  ? !frontWheelColliders.empty()
                        : driveType == DriveType::RearWheelDrive ? !rearWheelColliders.empty()
                                                                 : !allWheelColliders.empty();
    if (!driven) {
        fault = "no wheel is driven";
    } else if (allWheelColliders.size() != 4) {
        fault = "it has " + std::to_string(allWheelColliders.size()) + " wheels, not four";
    } else if (!at(0) || !at(1) || !at(2) || !at(3)) {
        fault = "a wheel has no wheel collider";
    } else if (frontWheelColliders.size() != 2 || rearWheelColliders.size() != 2 ||
               ColliderOf(frontWheelColliders[0]) != at(0) || ColliderOf(frontWheelColliders[1]) != at(1) ||
               ColliderOf(rearWheelColliders[0]) != at(2) || ColliderOf(rearWheelColliders[1]) != at(3)) {
        fault = "the axle lists are not the front (FL, FR) and rear (RL, RR) pairs of the four";
    } else {
        Vector3 p[4];
        // Positions are compared in the car's own space, x to the right and z forward, so the
        // result doesn't depend on where the car stands or faces. The comparisons are strict: left
        // and right wheels at the same x fail.
        for (size_t i = 0; i < 4; ++i) p[i] = transform()->InverseTransformPoint(at(i)->transform()->position());
        if (!(p[0].x < p[1].x && p[2].x < p[3].x && p[0].z > p[2].z && p[1].z > p[3].z))
            fault = "the wheels are not in FL, FR, RL, RR order";
    }
    if (fault.empty()) return true;
    // A failed check only logs and returns false; Start ignores the result, so the component keeps
    // running.
    Log::Error("Car '" + gameObject()->name + "' cannot drive as built: " + fault + ".");
    return false;
}

// Meant to run once per car: the last line raises maxSpeed by 10, so a second call would build the
// gear table from the raised value.
void VehicleController::LoadHandlingData() {
    const int gears = totalGears;
    // Saved before the physics steps begin to rewrite steeringAngle, because the template's
    // standstill angle would otherwise be lost.
    steeringAngleStart = steeringAngle;
    // One entry more than there are gears, because gear i has its upper speed at i + 1. Five gears
    // give entries 0 to 5; a negative count gives empty tables.
    const size_t entries = gears >= 0 ? static_cast<size_t>(gears) + 1 : 0;
    gearSpeed.assign(entries, 0.0f);
    gearMinSpeed.assign(entries, 0.0f);
    speedFactors.assign(entries, 0.0f);
    // The torque divisor climbs from 1 in first gear to 3 in sixth, so low gears pull hardest.
    gearTorqueCurve = GearTorqueCurve{0.0f, 1.0f, 5.0f, 3.0f};

    for (size_t i = 0; i < allWheelColliders.size(); ++i) {
        WheelCollider* wheel = ColliderOf(allWheelColliders[i]);
        if (!wheel) continue;
        if (i < sidewaysFrictionCurve.size()) sidewaysFrictionCurve[i] = wheel->sidewaysFriction;
        if (i < forwardFrictionCurve.size()) forwardFrictionCurve[i] = wheel->forwardFriction;
        // Wheel centres sit at the height of their object so the travel hangs below it.
        wheel->center = Vector3{wheel->center.x, 0.0f, wheel->center.z};
    }

    for (size_t i = 0; i < entries; ++i) {
        // With maxSpeed 180 and five gears the steps are 0, 36, 72, 108, 144 and 180. Zero gears
        // leave a single entry of 0 and avoid the division by zero.
        gearSpeed[i] = gears > 0 ? maxSpeed * static_cast<float>(i) / static_cast<float>(gears) : 0.0f;
        // Shifting down at three quarters of the step leaves a gap that stops the gearbox hunting:
        // with the numbers above, gear 0 tops out at 36, but gear 1 drops back only at 27.
        gearMinSpeed[i] = 0.75f * gearSpeed[i];
        // The added 1 keeps the divisor off zero for entry 0, whose speed is 0 and whose factor is
        // therefore 1.
        speedFactors[i] = 1.0f / (gearSpeed[i] + 1.0f);
    }

    // A marker that is already assigned is kept, so one is created only where the reference is
    // null.
    if (!steeringDirection) {
        GameObject* marker = GameObject::Create("Steering Direction", transform());
        marker->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
        marker->transform()->SetLocalScale({0.1f, 0.1f, 3.0f});
        steeringDirection = marker->transform();
    }
    if (!velocityDirection) {
        GameObject* marker = GameObject::Create("Velocity Direction", transform());
        marker->transform()->SetLocalPosition({-1.0f, 2.0f, 0.0f});
        marker->transform()->SetLocalScale({0.1f, 0.1f, 3.0f});
        velocityDirection = marker->transform();
    }
    // The top speed sits 10 above the gear table, so the assist force still pushes a car whose
    // last gear has run out of motor torque.
    maxSpeed += 10.0f;
}

WheelCollider* VehicleController::ColliderOf(const Ref<WheelAlignment>& wheel) {
    return wheel ? wheel->wheelCollider.get() : nullptr;
}

void VehicleController::PrefetchWheels() const {
    for (const Ref<WheelAlignment>& wheel : allWheelColliders)
        if (const WheelAlignment* w = wheel.get()) __builtin_prefetch(&w->wheelCollider);
    // The scripts' lines are on their way together; the colliders they name come next.
    for (const Ref<WheelAlignment>& wheel : allWheelColliders) {
        if (const WheelCollider* c = ColliderOf(wheel)) PrefetchBytes(c, sizeof(WheelCollider));
    }
}

void VehicleController::Update() {
    PrefetchWheels();
    if (!driver()) {
        IdleWithoutManager();
        return;
    }
    // Controls goes first because it writes the steering, throttle and key flags for this frame.
    // It caps the throttle by changingGear as earlier work left it, before ShiftGears runs.
    Controls();
    ShiftGears();
    Lights();
    Controller();  // the preset step ends with LoadControllerData
    CarHit();
    StartEngine();
    ExhaustGas();
    ResetVehicle();
}

void VehicleController::FixedUpdate() {
    PrefetchWheels();
    if (!driver()) {
        Suspension();
        AntiRollBars();
        return;
    }
    Steer();
    Engine();
    Brake();
    Audio();
    Stabilizer();
    Suspension();
    AntiRollBars();
    Differential();
    SpinBrake();
}

void VehicleController::IdleWithoutManager() {
    // Start has set the indicator loop playing whether or not there is a driver, so it is stopped
    // here.
    if (indicatorSound) indicatorSound->Stop();
    SetLamp(kHeadLights, headLights, false);
    SetLamp(kBrakeLights, brakeLights, false);
    SetLamp(kReverseLights, reverseLights, false);
    // Only the first four lamps have a remembered slot, and a shorter list simply ends the loop
    // early.
    for (size_t i = 0; i < 4 && i < indicatorLightsArray.size(); ++i) SetLamp(IndicatorSlot(i), indicatorLightsArray[i], false);
}

void VehicleController::SetKept(int slot, const Ref<GameObject>& target, bool on) {
    GameObject* go = target;
    if (!go) return;
    if (slot < 0) {
        // Without a slot nothing is remembered, so the object's own active flag is read each time
        // to skip a needless switch.
        if (go->activeSelf() != on) go->SetActive(on);
        return;
    }
    if (!kept_.Holds(slot, go, on)) kept_.Set(slot, go, go, on);
}

void VehicleController::Reflect(TypeInfo& t) {
    using V = VehicleController;
    // Registration is by hand: a new field is unknown to TypeInfo until it is listed here. The
    // object references, the wheel lists and the gear tables are not in the list.
    VORIN_FIELDS(t, V, isGround, steeringAngle, steeringLock, steeringSensitivity, driftAngle,
                       steeringAngleStart, totalGears, currentGear, engineTorque, brakeTorque, maxSpeed,
                       maxReverseSpeed, maxAngularVelocity, chassisVerticalLean, chassisHorizontalLean,
                       carSpeed, antiRoll, driveType, controllerType, isReverse, reverseEngaged, reverseBrake,
                       isMoving, changingGear, canControl, automaticGear, differantialRatioRight,
                       differantialRatioLeft, differantialDifference, horizontalLean, verticalLean,
                       thisTransform, fireTimer, resetTimer, setControllerType, previousControllerType,
                       currentSpinSpeed, setSuspDistance, suspensionProfile, naturalFrequency, dampingRatio,
                       stability, downForce, forcePointShift, vehicleRotation, velocityAngle, lastVelocity,
                       boostTimer, wheelTag, velocity, currentValue, smoothTime, wheelStiffness, driftHelper,
                       antiLockBrake, electronicStability, steerHelper, tractionHelper, setAntiLockBrake,
                       setElectronicStability, setSteerHelper, setTractionHelper, setDriftHelper,
                       minPitchSound, maxPitchSound, rateOfPitchChange, tempEngineAudioPitch,
                       engineAudioPitch, steerInput, motorInput, brakeKey, burnoutKey, boostKey, handbrakeKey,
                       headLightsKey, startEngineKey, resetKey, leftIndicatorKey, rightIndicatorKey,
                       middleIndicatorKey, driftCamera, spinNeutral);
    VORIN_METHODS(t, V, LoadHandlingData, ShouldTheEngineStart, ResetVehicle);
}

}  // namespace dravenna
