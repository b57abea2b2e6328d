#include "game/vehicle/VehicleController.h"

#include "game/driving/MainManager.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

void VehicleController::Awake() {
    carRigidbody = GetComponent<Rigidbody>();
    // The garage has no "Manager" object: the car then only stands on its springs.
    GameObject* manager = GameObject::FindWithTag("Manager");
    mainManager = manager ? manager->GetComponent<MainManager>() : nullptr;
    // The fixed step is the engine's 0.02 s already; every rate below assumes it.
}

void VehicleController::Start() {
    // The indicator loop runs for the car's whole life; Lights only mutes and unmutes it.
    if (indicatorSound) indicatorSound->Play();
    thisTransform = transform()->position();
    const size_t wheels = allWheelColliders.size();
    wheelHits.assign(wheels, WheelHit{});
    wheelHitsAny.assign(wheels, false);
    sidewaysFrictionCurve.assign(wheels, WheelFrictionCurve{});
    forwardFrictionCurve.assign(wheels, WheelFrictionCurve{});
    indicatorLightsArray.clear();
    if (indicatorLights)
        for (Transform* lamp : indicatorLights->transform()->children()) indicatorLightsArray.push_back(lamp->gameObject());
    LoadHandlingData();
    if (carRigidbody) carRigidbody->maxAngularVelocity = maxAngularVelocity;
}

void VehicleController::LoadHandlingData() {
    const int gears = totalGears;
    steeringAngleStart = steeringAngle;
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
        gearSpeed[i] = gears > 0 ? maxSpeed * static_cast<float>(i) / static_cast<float>(gears) : 0.0f;
        gearMinSpeed[i] = 0.75f * gearSpeed[i];
        speedFactors[i] = 1.0f / (gearSpeed[i] + 1.0f);
    }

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

void VehicleController::Update() {
    if (!mainManager) {
        IdleWithoutManager();
        return;
    }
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
    if (!mainManager) {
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
    if (indicatorSound) indicatorSound->Stop();
    SetLamp(headLights, false);
    SetLamp(brakeLights, false);
    SetLamp(reverseLights, false);
    for (size_t i = 0; i < 4 && i < indicatorLightsArray.size(); ++i) SetLamp(indicatorLightsArray[i], false);
}

void VehicleController::SetLamp(const Ref<GameObject>& lamp, bool on) {
    if (lamp && lamp->activeSelf() != on) lamp->SetActive(on);
}

void VehicleController::Reflect(TypeInfo& t) {
    using V = VehicleController;
    t.Field("isGround", &V::isGround);
    t.Field("steeringAngle", &V::steeringAngle);
    t.Field("steeringLock", &V::steeringLock);
    t.Field("steeringSensitivity", &V::steeringSensitivity);
    t.Field("driftAngle", &V::driftAngle);
    t.Field("steeringAngleStart", &V::steeringAngleStart);
    t.Field("totalGears", &V::totalGears);
    t.Field("currentGear", &V::currentGear);
    t.Field("engineTorque", &V::engineTorque);
    t.Field("brakeTorque", &V::brakeTorque);
    t.Field("maxSpeed", &V::maxSpeed);
    t.Field("maxReverseSpeed", &V::maxReverseSpeed);
    t.Field("maxAngularVelocity", &V::maxAngularVelocity);
    t.Field("chassisVerticalLean", &V::chassisVerticalLean);
    t.Field("chassisHorizontalLean", &V::chassisHorizontalLean);
    t.Field("carSpeed", &V::carSpeed);
    t.Field("antiRoll", &V::antiRoll);
    t.Field("driveType", &V::driveType);
    t.Field("controllerType", &V::controllerType);
    t.Field("isReverse", &V::isReverse);
    t.Field("isMoving", &V::isMoving);
    t.Field("changingGear", &V::changingGear);
    t.Field("canControl", &V::canControl);
    t.Field("automaticGear", &V::automaticGear);
    t.Field("differantialRatioRight", &V::differantialRatioRight);
    t.Field("differantialRatioLeft", &V::differantialRatioLeft);
    t.Field("differantialDifference", &V::differantialDifference);
    t.Field("horizontalLean", &V::horizontalLean);
    t.Field("verticalLean", &V::verticalLean);
    t.Field("thisTransform", &V::thisTransform);
    t.Field("fireTimer", &V::fireTimer);
    t.Field("resetTimer", &V::resetTimer);
    t.Field("setControllerType", &V::setControllerType);
    t.Field("previousControllerType", &V::previousControllerType);
    t.Field("currentSpinSpeed", &V::currentSpinSpeed);
    t.Field("setSuspDistance", &V::setSuspDistance);
    t.Field("suspensionProfile", &V::suspensionProfile);
    t.Field("naturalFrequency", &V::naturalFrequency);
    t.Field("dampingRatio", &V::dampingRatio);
    t.Field("stability", &V::stability);
    t.Field("downForce", &V::downForce);
    t.Field("forcePointShift", &V::forcePointShift);
    t.Field("vehicleRotation", &V::vehicleRotation);
    t.Field("velocityAngle", &V::velocityAngle);
    t.Field("lastVelocity", &V::lastVelocity);
    t.Field("boostTimer", &V::boostTimer);
    t.Field("wheelTag", &V::wheelTag);
    t.Field("velocity", &V::velocity);
    t.Field("currentValue", &V::currentValue);
    t.Field("smoothTime", &V::smoothTime);
    t.Field("wheelStiffness", &V::wheelStiffness);
    t.Field("driftHelper", &V::driftHelper);
    t.Field("antiLockBrake", &V::antiLockBrake);
    t.Field("electronicStability", &V::electronicStability);
    t.Field("steerHelper", &V::steerHelper);
    t.Field("tractionHelper", &V::tractionHelper);
    t.Field("setAntiLockBrake", &V::setAntiLockBrake);
    t.Field("setElectronicStability", &V::setElectronicStability);
    t.Field("setSteerHelper", &V::setSteerHelper);
    t.Field("setTractionHelper", &V::setTractionHelper);
    t.Field("setDriftHelper", &V::setDriftHelper);
    t.Field("minPitchSound", &V::minPitchSound);
    t.Field("maxPitchSound", &V::maxPitchSound);
    t.Field("rateOfPitchChange", &V::rateOfPitchChange);
    t.Field("tempEngineAudioPitch", &V::tempEngineAudioPitch);
    t.Field("engineAudioPitch", &V::engineAudioPitch);
    t.Field("steerInput", &V::steerInput);
    t.Field("motorInput", &V::motorInput);
    t.Field("brakeKey", &V::brakeKey);
    t.Field("burnoutKey", &V::burnoutKey);
    t.Field("boostKey", &V::boostKey);
    t.Field("handbrakeKey", &V::handbrakeKey);
    t.Field("headLightsKey", &V::headLightsKey);
    t.Field("startEngineKey", &V::startEngineKey);
    t.Field("resetKey", &V::resetKey);
    t.Field("leftIndicatorKey", &V::leftIndicatorKey);
    t.Field("rightIndicatorKey", &V::rightIndicatorKey);
    t.Field("middleIndicatorKey", &V::middleIndicatorKey);
    t.Field("driftCamera", &V::driftCamera);
    t.Field("spinNeutral", &V::spinNeutral);
    t.Method("LoadHandlingData", &V::LoadHandlingData);
    t.Method("ShouldTheEngineStart", &V::ShouldTheEngineStart);
    t.Method("ResetVehicle", &V::ResetVehicle);
}

}  // namespace dravenna
