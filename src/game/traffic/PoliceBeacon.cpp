/*
 * Update reads the car's isMoving each frame and sets both light halves and the siren from it,
 * touching them only when their state has to change.
 */
#include "game/traffic/PoliceBeacon.h"

#include "game/traffic/ArtificialVehicleController.h"
#include "vorin/core/Time.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

namespace {

void SetActive(GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace

void PoliceBeacon::Update() {
    const ArtificialVehicleController* c = car;
    const bool on = c && c->isMoving;
    if (on) {
        phase_ += Time::deltaTime();
        // Zero or less keeps the current half lit; a long frame still gives a single swap, as the
        // phase restarts at zero.
        if (flashSeconds > 0.0f && phase_ >= flashSeconds) {
            phase_ = 0.0f;
            redOn_ = !redOn_;
        }
    }
    SetActive(redLights, on && redOn_);
    SetActive(blueLights, on && !redOn_);
    if (AudioSource* s = siren) {
        if (on && !s->isPlaying()) s->Play();
        else if (!on && s->isPlaying()) s->Stop();
    }
}

// Update no longer runs on a disabled component, so lit lamps and a playing siren would stay on.
void PoliceBeacon::OnDisable() {
    SetActive(redLights, false);
    SetActive(blueLights, false);
    if (AudioSource* s = siren) s->Stop();
}

void PoliceBeacon::Reflect(TypeInfo& t) { VORIN_FIELDS(t, PoliceBeacon, flashSeconds); }

}  // namespace dravenna
