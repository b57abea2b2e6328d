/*
 * Polls the particle system each frame and requests the object's destruction once, when it is
 * found not playing.
 */
#include "game/diagnostics/SelfDestruct.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/TypeRegistry.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna {
using namespace vorin;

void SelfDestruct::Update() {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    // A system that is not yet playing at the first Update counts as finished too.
    if (!ps || ps->isPlaying() || scheduled_) return;
    // A negative or non-finite time becomes no delay.
    const float delay = std::isfinite(selfDestructTime) && selfDestructTime > 0 ? selfDestructTime : 0.0f;
    Destroy(gameObject(), delay);
    scheduled_ = true;
}

void SelfDestruct::Reflect(TypeInfo& t) { VORIN_FIELD(t, SelfDestruct, selfDestructTime); }

}  // namespace dravenna
