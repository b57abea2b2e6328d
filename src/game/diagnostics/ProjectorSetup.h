#pragma once
// Sizes the decal projector on the same object to a `width` × `length` rectangle every frame:
// the aspect ratio and the vertical field of view that cover `width` at the far clip plane (an
// orthographic projector gets the half-height that covers `width` instead).
#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ProjectorSetup : public vorin::Component {
    VORIN_COMPONENT(ProjectorSetup)
public:
    float width = 5;
    float length = 10;

    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    bool reported_ = false;  // the missing projector or bad size is said once, not every frame
};

}  // namespace dravenna
