/*
 * Turns a marked effect object into a live copy through the template name on its marker; the
 * object itself is only read, never cloned.
 */
#include "game/vehicle/SpawnableEffect.h"

#include "vorin/core/Template.h"

namespace dravenna {
using namespace vorin;

GameObject* SpawnableEffect::Spawn(GameObject* effect, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!effect) return nullptr;
    const SpawnableEffect* marker = effect->GetComponent<SpawnableEffect>();
    if (!marker) return nullptr;
    const Template* t = Templates::Find(marker->templateName);
    if (!t) return nullptr;
    return Instantiate(t, position, rotation, parent);
}

}  // namespace dravenna
