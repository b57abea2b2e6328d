#include "game/traffic/TrafficView.h"

#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

bool TrafficView::IsFar(Vector3 position) {
    // A walk over the few cameras of the scene: cheaper than anything it saves.
    const Camera* cam = Camera::main();
    if (!cam) return false;
    return (position - cam->transform()->position()).sqrMagnitude() > kFarDistance * kFarDistance;
}

}  // namespace dravenna
