// Engine, wind and brake sounds, exhaust smoke and fire, the boost reserve and crash effects.
//
// Audio, ExhaustGas and the crash reaction are filled by the suspension/wheels/audio work. Until then the sources stay as the template left
// them, the exhaust objects keep their authored state and the boost reserve does not drain (boost
// lasts while the key is held). Audio runs in the physics-step pipeline after Brake and ExhaustGas
// in the frame pipeline after StartEngine, so the steps are already called in their places.
#include "game/vehicle/VehicleController.h"
#include "vorin/physics/Collision.h"

namespace dravenna {
using namespace vorin;

void VehicleController::Audio() {}

void VehicleController::ExhaustGas() {}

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

void VehicleController::OnCollisionEnter(const Collision& collision) { (void)collision; }

}  // namespace dravenna
