/*
 * Polls its object's particle system on each Update and destroys the object once the system has
 * been seen playing and then stopped.
 */
#include "content/vehicles/EffectAutoRemove.h"

#include "vorin/core/GameObject.h"
#include "vorin/render/ParticleSystem.h"

namespace dravenna {
using namespace vorin;

void EffectAutoRemove::Update() {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    if (!ps) return;
    if (ps->isPlaying()) seenPlaying_ = true;
    else if (seenPlaying_ && ps->isStopped()) Destroy(gameObject());
}

}  // namespace dravenna
