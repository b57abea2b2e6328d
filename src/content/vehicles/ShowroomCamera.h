#pragma once
// The preview scene's camera: the whole line-up, or one car close up in a three-quarter view.
// Scripts pick the view by writing `focus` (-1 the line-up, 0.. a car by catalogue index) and
// `side` (false: front three-quarter, true: rear three-quarter).
#include <vector>

#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class ShowroomCamera final : public vorin::Component {
    VORIN_COMPONENT(ShowroomCamera)
public:
    std::vector<vorin::Ref<vorin::Transform>> cars;  // in catalogue order
    int focus = -1;
    bool side = false;
    float closeDistance = 6.2f;  // m from a car's centre in the close view

    void LateUpdate() override;

    static void Reflect(vorin::TypeInfo& t);
};

}  // namespace dravenna
