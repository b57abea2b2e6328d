#pragma once
// Throws its material's texture along the object's +Z onto the surfaces in its volume, like a
// slide projector: the neon glow under a car, blob shadows, paint splats. Orthographic by default
// (a box of 2*orthographicSize x 2*orthographicSize*aspectRatio from near to far clip).
#include <memory>

#include "vorin/core/Component.h"
#include "vorin/core/Matrix4x4.h"
#include "vorin/render/Bounds.h"
#include "vorin/render/Material.h"

namespace vorin {

class Projector : public Component {
    VORIN_COMPONENT(Projector)
public:
    Projector();
    ~Projector() override;

    std::shared_ptr<Material> material;  // mainTexture (null: soft glow), color, blend
    bool orthographic = true;
    float orthographicSize = 1.0f;  // half the height of the box, metres
    float fieldOfView = 60.0f;      // perspective mode, degrees
    float aspectRatio = 1.0f;       // width / height
    float nearClipPlane = 0.1f;
    float farClipPlane = 3.0f;
    unsigned ignoreLayers = 0;  // layers that never take the decal

    // True when its decal cannot change a pixel: an additive material with no colour, or any
    // material fully clear (the car's neon is switched off that way). Such a projector is not
    // drawn: it would redraw every surface in its volume, ground areas included, for nothing.
    bool ThrowsNothing() const;

    // World to the projector's clip space (x, y, z in -1..1 inside the volume).
    Matrix4x4 viewProjection() const;
    Bounds bounds() const;  // world box around the volume
};

}  // namespace vorin
