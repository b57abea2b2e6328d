// Engine, wind and brake sounds, exhaust smoke and fire, the boost reserve and crash effects.
// Audio runs in the physics-step pipeline after Brake; ExhaustGas in the frame pipeline after
// StartEngine.
#include <cmath>

#include "game/vehicle/SpawnableEffect.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Random.h"
#include "vorin/core/Time.h"
#include "vorin/physics/Collision.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna {
using namespace vorin;

namespace {

// Rates per second of frame time, tuned when a frame was one 0.02 s physics step: the boost
// reserve drains and refills a tenth of itself per second, the fire countdown runs 1.5 units a second.
constexpr float kBoostRate = 0.1f;  // reserve per second
constexpr float kFireRate = 1.5f;   // countdown units per second
constexpr float kFireCycle = 40.0f;    // units of the exhaust-fire countdown

void MoveSound(AudioSource* source, float volumeTarget, float volumeRate, float pitchTarget, float pitchRate) {
    source->volume = Mathf::Lerp(source->volume, volumeTarget, volumeRate);
    source->pitch = Mathf::Lerp(source->pitch, pitchTarget, pitchRate);
}

ParticleSystem* SystemOf(const Ref<GameObject>& go) { return go ? go->GetComponent<ParticleSystem>() : nullptr; }

}  // namespace

void VehicleController::Audio() {
    const float step = Time::fixedDeltaTime();
    WheelCollider* frontLeft = frontWheelColliders.size() > 0 ? ColliderOf(frontWheelColliders[0]) : nullptr;
    WheelCollider* frontRight = frontWheelColliders.size() > 1 ? ColliderOf(frontWheelColliders[1]) : nullptr;

    if (brakeSound && frontLeft && frontRight && brakeTorque != 0.0f) {
        // Squeal needs both hard braking and a wheel still turning: a locked or parked wheel is silent.
        const float braking = (frontLeft->brakeTorque + frontRight->brakeTorque) / (2.0f * brakeTorque);
        brakeSound->volume = Mathf::Clamp01(braking * frontLeft->rpm() / 50.0f);
    }
    if (windSound) {
        windSound->volume = 0.5f * (maxSpeed != 0.0f ? Mathf::Clamp01(carSpeed / maxSpeed) : 0.0f);
        windSound->pitch = Mathf::Lerp(windSound->pitch, Random::Range(0.75f, 1.0f), Mathf::Clamp01(step * 5.0f));
    }

    AudioSource* idle = engineSoundIdle;
    AudioSource* low = engineSoundLow;
    AudioSource* high = engineSoundHigh;
    if (canControl && idle && low && high) {
        const float m = motorInput;
        const float p = tempEngineAudioPitch;  // last step's pitch from speed and gear
        const float k = boostKey ? 1.1f : 1.0f;
        // Revving freely: the engine races in the air on throttle and during a burnout.
        const float c = (!isGround && m != 0.0f) ? 1.0f : spinNeutral ? 2.0f : 0.0f;
        const float target = c + k * p;
        // On throttle through a gear change the revs hang where they were.
        const bool holding = m != 0.0f && changingGear && !spinNeutral;
        if (!holding) engineAudioPitch = Mathf::MoveTowards(low->pitch, target, 1.0f);

        const float pitchRate = Mathf::Clamp01(step * 5.0f);
        const float volumeRate = Mathf::Clamp01(step * 10.0f);
        const float loadedPitch = Mathf::Clamp(engineAudioPitch, 0.2f, 2.0f);
        const float share = maxSpeed != 0.0f ? carSpeed / maxSpeed : 0.0f;
        // Throttle moves the sound from the off-load loop to the on-load one; idle fades out by 4 %
        // of top speed.
        MoveSound(low, std::fmax(Mathf::Clamp01(p / 2.0f * (1.0f - std::fabs(m))), 0.2f), volumeRate, loadedPitch,
                  pitchRate);
        MoveSound(high, Mathf::Clamp(c + Mathf::Clamp01(p / 2.0f * std::fabs(m) + 0.2f * p / 2.0f), 0.2f, 1.0f),
                  volumeRate, loadedPitch, pitchRate);
        MoveSound(idle, Mathf::Clamp((1.0f - m) * (1.0f - 25.0f * share), 0.0f, 0.5f), volumeRate,
                  Mathf::Clamp01(engineAudioPitch), pitchRate);
    } else {
        const float rate = Mathf::Clamp01(step);
        for (AudioSource* source : {idle, low, high})
            if (source) MoveSound(source, 0.0f, rate, 0.0f, rate);
    }

    const size_t gear = static_cast<size_t>(currentGear + 1);
    const float factor = currentGear + 1 >= 0 && gear < speedFactors.size() ? speedFactors[gear] : 0.0f;
    tempEngineAudioPitch =
        minPitchSound + (maxPitchSound - minPitchSound) * Mathf::Clamp01(carSpeed * factor * rateOfPitchChange);
}

void VehicleController::ExhaustGas() {
    const float dt = Time::deltaTime();
    if (canControl) {
        const bool standing = !isMoving;
        SetKept(kNormalExhaust, normalExhaustGas, standing);
        SetKept(kHeavyExhaust, heavyExhaustGas, standing);
        // The group is found from the heavy exhaust; a parent change forgets what was kept.
        if (GameObject* heavy = heavyExhaustGas; heavy && !kept_.Holds(kHeavyExhaustGroup, heavy, standing))
            if (Transform* group = heavy->transform()->parent())
                kept_.Set(kHeavyExhaustGroup, heavy, group->gameObject(), standing);
        if (ParticleSystem* normal = ExhaustSystem(normalExhaustSystem_, normalExhaustGas)) {
            if (standing && !normal->isPlaying()) normal->Play();
            else if (!standing && normal->isPlaying()) normal->Stop();
        }
        if (ParticleSystem* heavy = ExhaustSystem(heavyExhaustSystem_, heavyExhaustGas))
            if (isMoving && motorInput > 0.0f && !heavy->isPlaying()) heavy->Play();

        // The reserve drains while boosting and refills otherwise: ten seconds from full to empty
        // whatever the frame rate.
        if (boostKey && boostTimer > 0.0f) boostTimer = Mathf::Clamp01(boostTimer - kBoostRate * dt);
        else boostTimer = Mathf::Clamp01(boostTimer + kBoostRate * dt);
        boostKey = boostKey && boostTimer > 0.0f && motorInput != 0.0f;
        SetKept(kBoostExhaust, boostExhaustGas, boostKey);
        if (DriverInputs* d = driver()) d->boost = (boostTimer <= 0.0f && d->mobileController) ? false : boostKey;

        // The fire flashes in the last unit of each 40-unit countdown.
        if (fireTimer <= 0.0f) {
            fireTimer = kFireCycle;
            SetKept(kFireExhaust, fireExhaustGas, false);
        } else {
            const float t = fireTimer - kFireRate * dt;
            if (t < 0.0f) {
                fireTimer = 0.0f;
                SetKept(kFireExhaust, fireExhaustGas, isMoving);
            } else if (t > kFireCycle) {
                fireTimer = kFireCycle;
                SetKept(kFireExhaust, fireExhaustGas, false);
            } else {
                fireTimer = t;
                SetKept(kFireExhaust, fireExhaustGas, isMoving && t <= 1.0f);
            }
        }
    } else {
        SetKept(kNormalExhaust, normalExhaustGas, false);
        SetKept(kHeavyExhaust, heavyExhaustGas, false);
        boostTimer = Mathf::Clamp01(boostTimer + kBoostRate * dt);
        fireTimer = Mathf::Clamp(fireTimer + kFireRate * dt, 0.0f, 20.0f);
        SetKept(kBoostExhaust, boostExhaustGas, false);
        SetKept(kFireExhaust, fireExhaustGas, false);
    }
}

ParticleSystem* VehicleController::ExhaustSystem(KeptSystem& kept, GameObject* exhaust) {
    if (!exhaust) return nullptr;
    if (kept.object != exhaust || kept.at != Transform::hierarchyVersion())
        kept = {exhaust, exhaust->GetComponent<ParticleSystem>(), Transform::hierarchyVersion()};
    return kept.system;
}

// The tuning panel's engine selector; the idle loop keeps its clip.
void VehicleController::SetEngineSounds(AudioClipPtr lowClip, AudioClipPtr highClip) {
    if (!engineSoundLow || !engineSoundHigh) return;
    engineSoundLow->Stop();
    engineSoundHigh->Stop();
    engineSoundLow->clip = std::move(lowClip);
    engineSoundHigh->clip = std::move(highClip);
    engineSoundLow->Play();
    engineSoundHigh->Play();
}

void VehicleController::OnCollisionEnter(const Collision& collision) {
    const float speed = collision.relativeVelocity.magnitude();  // m/s
    for (const ContactPoint& contact : collision.contacts) {
        // Side impacts only: a contact whose normal is mostly vertical is the ground or a landing.
        if (speed <= 2.0f || std::fabs(Vector3::Dot(contact.normal, Vector3::up())) > 0.2f) continue;
        if (crashSound) crashSound->Play();
        if (ParticleSystem* sparks = SystemOf(sparkParticleFX)) sparks->Play();
        SpawnableEffect::Spawn(sparkParticleFX, contact.point, Quaternion::identity());
    }
}

}  // namespace dravenna
