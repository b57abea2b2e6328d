#pragma once
// A solid box that hides whatever lies behind it from the view (a building's walls under its
// roof): the renderer leaves out meshes that occluders cover completely, so the far town behind
// a street's houses costs the main thread nothing. Put one only where what is drawn is closed and
// opaque over the whole box, from every side a camera can look from. The box is in the object's
// own space: its transform's position, rotation and scale apply.
#include "vorin/core/Component.h"
#include "vorin/core/Vector.h"
#include "vorin/render/Bounds.h"

namespace vorin {

class Occluder final : public Component {
    VORIN_COMPONENT(Occluder)
public:
    Occluder();
    ~Occluder() override;

    Vector3 center;
    Vector3 size;

    // The box's eight corners in the world and the box around them, worked out again only when
    // the transform, the centre or the size changed (a town's occluders never move).
    struct InWorld {
        Vector3 corners[8];
        Bounds bounds;
    };
    const InWorld& inWorld();

private:
    InWorld world_;
    unsigned long long pose_ = 0;
    Vector3 centerSeen_, sizeSeen_;
    bool known_ = false;
};

}  // namespace vorin
