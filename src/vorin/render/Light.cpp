/*
 * Lights sit in a shared registry from construction to destruction, and the sun is found by
 * scanning it.
 */
#include "vorin/render/Light.h"

#include "vorin/render/Registry.h"

namespace vorin {

Light::Light() { Registry<Light>::Add(this); }
Light::~Light() { Registry<Light>::Remove(this); }

Light* Light::Sun() {
    for (Light* l : Registry<Light>::All())
        if (l->type == LightType::Directional && l->isActiveAndEnabled()) return l;
    return nullptr;
}

}  // namespace vorin
