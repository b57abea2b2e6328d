#include "game/vehicle/WheelAlignment.h"

#include <cmath>
#include <cstring>

#include "game/vehicle/SpawnableEffect.h"
#include "game/vehicle/VehicleController.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/physics/Collider.h"
#include "vorin/physics/Physics.h"
#include "vorin/render/ParticleSystem.h"
#include "vorin/render/Registry.h"

namespace dravenna {
using namespace vorin;

namespace {

enum class Surface { Tarmac, Loose, Other };

// Asphalt and untagged ground smoke and squeal; grass and dirt throw dirt and rumble.
Surface SurfaceOf(const std::string& tag) {
    if (tag == "Asphalt" || tag == "Untagged") return Surface::Tarmac;
    if (tag == "Grass" || tag == "Dirt") return Surface::Loose;
    return Surface::Other;
}

SkidmarkRenderer* SceneSkidmarks() {
    for (SkidmarkRenderer* s : Registry<SkidmarkRenderer>::All())
        if (s && !s->IsDestroying() && !s->gameObject()->IsDestroying()) return s;
    return nullptr;
}

}  // namespace

void WheelAlignment::Awake() {
    carRigidbody = GetComponentInParent<Rigidbody>();
    vehicleController = GetComponentInParent<VehicleController>();
    skidmarks = SceneSkidmarks();
    if (wheelTransform) wheelSize = wheelTransform->localScale().y;
    if (wheelCollider) originalWheelYPosition = wheelCollider->transform()->localPosition().y;
}

void WheelAlignment::Start() {
    VehicleController* car = vehicleController;
    if (!car) return;
    asphaltParticleFX = car->asphaltParticleFX;
    grassParticleFX = car->grassParticleFX;
    wheelSlipSounds = car->wheelSlipSounds;
    wheelSlipAudio = car->wheelSlipAudio;
}

void WheelAlignment::Update() {
    WheelUpdate();
    WheelSlip();
}

// The mesh goes on the road where the car is drawn this frame (after the physics steps and the
// drawn-pose interpolation), so a falling car never shows its wheels under the road.
void WheelAlignment::LateUpdate() { PlaceMesh(); }

void WheelAlignment::FixedUpdate() {
    WheelAlign();
    WheelSkidmark();
    WheelAudio();
}

void WheelAlignment::PlaceMesh() {
    WheelCollider* wheel = wheelCollider;
    Transform* mesh = wheelTransform;
    if (!wheel || !mesh) return;
    Transform* wheelObject = wheel->transform();
    const Vector3 c = wheelObject->TransformPoint(wheel->center);
    const Vector3 up = wheelObject->up();
    const float r = wheel->radius;
    const float e = r * (wheelSize - 1.0f);  // an enlarged wheel stands this much taller
    const float d = wheel->suspensionDistance;
    // The ray starts a radius above the top of travel, inside the car's own colliders (only the
    // ground counts), so a body pressed past full bump still puts the wheel on the road.
    RaycastHit ground;
    const bool hit = Physics::RaycastPast(carRigidbody.get(), c + up * r, -up, ground, d + 2.0f * r,
                                          Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    const Vector3 at = hit ? ground.point + up * (e + r) : c - up * (d - e);
    // Placed in the mesh group's frame, the sideways position scaled by the track offset; written
    // as one change of the mesh (its pose is read again only by the drawing).
    const Transform* group = mesh->parent();
    Vector3 meshLocal = group ? group->InverseTransformPoint(at) : at;
    meshLocal.x *= wheelSide;
    const Quaternion spinAndSteer =
        wheelObject->localRotation() * Quaternion::Euler(rotationValue, wheel->steerAngle, 0.0f);
    const float camber = isLeftWheel ? wheelCamber : -wheelCamber;
    mesh->SetLocalPose(meshLocal, Quaternion::Euler(0.0f, 0.0f, camber) * spinAndSteer,
                       {wheelSize, wheelSize, wheelSize});
}


bool WheelAlignment::HitsGround() const {
    return correspondingGroundHit.collider && wheelCollider && wheelCollider->isGrounded();
}

void WheelAlignment::WheelUpdate() {
    VehicleController* car = vehicleController;
    if (!car) return;
    wheelBrake = car->brakeKey || car->handbrakeKey;
    // An airborne wheel reads as an empty hit: no collider, no slip.
    correspondingGroundHit = WheelHit{};
    if (wheelCollider) wheelCollider->GetGroundHit(correspondingGroundHit);
    forwardSlip = std::fabs(correspondingGroundHit.forwardSlip);
    sideWaysSlip = std::fabs(correspondingGroundHit.sidewaysSlip);
}

void WheelAlignment::WheelSlip() {
    // Smoothed at the physics rate so a short flick of slip does not start smoke.
    wheelSideForward =
        Mathf::Lerp(wheelSideForward, sideWaysSlip + forwardSlip, Mathf::Clamp01(Time::fixedDeltaTime() * 3.0f));
    VehicleController* car = vehicleController;
    if (!car || !HitsGround()) {
        DestroyParticle();
        return;
    }
    const bool slipping = (wheelSideForward >= 0.35f && car->carSpeed > 3.0f) || car->spinNeutral;
    const Surface surface = SurfaceOf(car->wheelTag);
    if (slipping && surface == Surface::Tarmac) {
        SpawnInto(asphaltParticleEffect, asphaltParticleFX);
    } else if (slipping && surface == Surface::Loose) {
        SpawnInto(grassParticleEffect, grassParticleFX);
    } else {
        DestroyParticle();
    }
}

void WheelAlignment::SpawnInto(Ref<GameObject>& slot, const Ref<GameObject>& fx) {
    if (!fx || slot) return;
    // One effect per wheel: the other surface's effect stops before this one starts.
    DestroyParticle();
    const Vector3 at = wheelTransform ? wheelTransform->position() : transform()->position();
    slot = SpawnableEffect::Spawn(fx, at, Quaternion::identity(), transform());
}

void WheelAlignment::DestroyParticle() {
    for (Ref<GameObject>* slot : {&asphaltParticleEffect, &grassParticleEffect}) {
        GameObject* effect = *slot;
        if (!effect) continue;
        ParticleSystem* ps = effect->GetComponent<ParticleSystem>();
        if (!ps) continue;
        ps->Stop();
        *slot = nullptr;
    }
}

void WheelAlignment::WheelAlign() {
    WheelCollider* wheel = wheelCollider;
    if (!wheel) return;
    const float step = Time::fixedDeltaTime();
    Transform* wheelObject = wheel->transform();
    const Vector3 local = wheelObject->localPosition();
    // Written only when the ride height moves it: a write of the same height would mark the wheel
    // moved every step and have its body frame checked again.
    const float height = originalWheelYPosition * (1.0f + wheelDistance);
    if (std::memcmp(&height, &local.y, sizeof height) != 0) wheelObject->SetLocalPosition({local.x, height, local.z});

    VehicleController* car = vehicleController;
    // A burnout in place turns the wheels at a steady two turns a second whatever the physics says.
    if (!car || car->spinNeutral) rotationValue += 720.0f * step;
    else rotationValue += wheel->rpm() * step * 5.0f;
    if (std::fabs(rotationValue) >= 360.0f) rotationValue = 0.0f;
}

void WheelAlignment::WheelSkidmark() {
    VehicleController* car = vehicleController;
    SkidmarkRenderer* marks = skidmarks;
    if (!car || !carRigidbody || !marks) return;
    const float step = Time::fixedDeltaTime();
    const bool onGround = correspondingGroundHit.collider && car->isGround;
    float intensity = -1.0f;  // none
    if (sideWaysSlip > 0.15f && onGround) intensity = sideWaysSlip / 25.0f;
    else if ((car->brakeKey || car->handbrakeKey) && car->isMoving && onGround) intensity = forwardSlip / 25.0f;
    else if (car->spinNeutral && onGround) intensity = 0.02f;  // the burnout's faint rubber

    if (intensity < 0.0f) {
        lastSkidmark = -1;  // the strip ends here
        return;
    }
    const Vector3 meshAt = wheelTransform ? wheelTransform->position() : transform()->position();
    // Laid a step ahead so the strip stays under the tyre instead of trailing it.
    const Vector3 at = Vector3{meshAt.x, correspondingGroundHit.point.y, meshAt.z} + carRigidbody->velocity() * step +
                       Vector3{0.0f, 0.03f, 0.0f};
    lastSkidmark = marks->AddSkidMark(at, correspondingGroundHit.normal, intensity, lastSkidmark);
}

void WheelAlignment::FadeSlipAudio(float step) {
    AudioSource* source = wheelSlipAudio;
    if (source && source->isPlaying()) source->volume = std::fmax(0.0f, source->volume - step);
}

void WheelAlignment::WheelAudio() {
    const float step = Time::fixedDeltaTime();
    VehicleController* car = vehicleController;
    AudioSource* source = wheelSlipAudio;
    if (!car || !HitsGround()) {
        FadeSlipAudio(step);
        return;
    }
    if (!source) return;
    const Surface surface = SurfaceOf(car->wheelTag);
    if (surface == Surface::Other) {
        FadeSlipAudio(step);
        return;
    }
    const size_t index = surface == Surface::Tarmac ? 0 : 1;
    static const AudioClipPtr kNoClip;
    const AudioClipPtr& clip = index < wheelSlipSounds.size() ? wheelSlipSounds[index] : kNoClip;
    if (source->clip != clip) source->clip = clip;
    if (!source->isPlaying()) source->Play();

    const float rate = Mathf::Clamp01(step * 10.0f);
    if (car->carSpeed > 1.0f && sideWaysSlip > 0.15f) {
        source->volume = Mathf::Lerp(source->volume, Mathf::Clamp01(sideWaysSlip + forwardSlip), rate);
    } else if (car->spinNeutral) {
        source->volume = Mathf::Lerp(source->volume, 1.0f, rate);
    } else if (!wheelBrake) {
        source->volume = 0.0f;
    } else {
        source->volume = car->maxSpeed != 0.0f ? Mathf::Clamp01(car->carSpeed / car->maxSpeed) : 0.0f;
    }
}

void WheelAlignment::Reflect(TypeInfo& t) {
    using W = WheelAlignment;
    VORIN_FIELDS(t, W, isLeftWheel, wheelSide, wheelCamber, wheelSize, wheelDistance, originalWheelYPosition,
                       lastSkidmark, wheelSideForward, rotationValue, forwardSlip, sideWaysSlip, wheelBrake);
    VORIN_METHOD(t, W, DestroyParticle);
}

}  // namespace dravenna
