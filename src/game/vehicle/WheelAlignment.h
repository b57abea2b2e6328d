#pragma once
// One wheel of the player's car: it owns a wheel collider and the visible wheel mesh. It sets the
// mesh on the collider's contact and spins it, applies the cosmetic wheel settings (ride height,
// track offset, camber, size), measures the slip, puts tyre smoke or dirt on the wheel by surface,
// lays skidmarks and drives the car's one shared tyre-slip sound.
//
// It sits on the collider's object. The mesh lives under the car's wheel-mesh group, beside the
// collider objects rather than under them, so the track offset scales its sideways position in the
// car's frame.
#include <vector>

#include "vorin/audio/AudioClip.h"
#include "vorin/audio/AudioSource.h"
#include "vorin/core/Component.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/physics/WheelCollider.h"
#include "vorin/physics/WheelHit.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class VehicleController;

class WheelAlignment final : public vorin::Component {
    VORIN_COMPONENT(WheelAlignment)
public:
    vorin::Ref<vorin::SkidmarkRenderer> skidmarks;        // the scene's one; null: no marks
    vorin::Ref<vorin::Rigidbody> carRigidbody;            // nearest in the parents
    vorin::Ref<VehicleController> vehicleController;     // nearest in the parents
    bool isLeftWheel = false;                             // template: the camber's sign
    vorin::Ref<vorin::WheelCollider> wheelCollider;       // template
    vorin::Ref<vorin::Transform> wheelTransform;          // template: the visible mesh
    float wheelSide = 1.0f;      // template: factor on the mesh's sideways position (track offset)
    float wheelCamber = 1.0f;    // template: deg
    float wheelSize = 1.0f;      // template: uniform mesh scale and radius factor; the mesh's scale at creation
    float wheelDistance = 0.0f;  // template: ride-height factor on the collider's height
    float originalWheelYPosition = 0.0f;  // m, the collider object's local height at creation
    int lastSkidmark = -1;         // this wheel's last mark segment, -1 for none
    float wheelSideForward = 0.0f; // smoothed sideways + forward slip
    float rotationValue = 0.0f;    // deg, rolling angle of the mesh, within (-360, 360)
    std::vector<vorin::AudioClipPtr> wheelSlipSounds;  // from the car: 0 asphalt, 1 grass and dirt
    vorin::Ref<vorin::AudioSource> wheelSlipAudio;     // from the car, shared by its four wheels
    vorin::WheelHit correspondingGroundHit;
    float forwardSlip = 0.0f;   // |forward slip| of the ground hit
    float sideWaysSlip = 0.0f;  // |sideways slip| of the ground hit, rad
    bool wheelBrake = false;    // the car's brake or handbrake key is held
    vorin::Ref<vorin::GameObject> asphaltParticleEffect, grassParticleEffect;  // spawned on this wheel
    vorin::Ref<vorin::GameObject> asphaltParticleFX, grassParticleFX;        // from the car

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void WheelUpdate();
    void WheelSlip();
    void WheelAlign();
    // Puts the visible mesh on the wheel's contact (or hanging at full travel), spun and steered.
    void PlaceMesh();
    void WheelSkidmark();
    void WheelAudio();
    // Stops this wheel's smoke and dirt; the burnt-out effects remove themselves.
    void DestroyParticle();

    static void Reflect(vorin::TypeInfo& t);

private:
    // Spawns `fx` at the mesh into `slot` unless an effect is already there.
    void SpawnInto(vorin::Ref<vorin::GameObject>& slot, const vorin::Ref<vorin::GameObject>& fx);
    void FadeSlipAudio(float step);
    bool HitsGround() const;
};

}  // namespace dravenna
