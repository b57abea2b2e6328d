/*
 * Answers distance questions about traffic cars against one camera pointer shared by all of them.
 * IsFar asks MainCamera, which looks the camera up again only when the frame or one of three
 * engine counters differs from the values stored with the last result.
 */
#include "game/traffic/TrafficView.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/TagField.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

namespace {

struct Found {
    long long frame = -1;
    unsigned long long structure = 0, tags = 0, switches = 0;
    // Safe to keep bare: a camera cannot go without the object-tree version moving.
    Camera* camera = nullptr;
};

Found& LastFound() {
    static Found f;
    return f;
}

}  // namespace

const Camera* TrafficView::MainCamera() {
    Found& f = LastFound();
    if (f.frame == Time::frameCount() && f.structure == Transform::structureVersion() && f.tags == TagEdits() &&
        f.switches == Camera::switches())
        return f.camera;
    // A null result is stored too, so a scene without a camera is not searched again for every
    // car.
    f.camera = Camera::main();
    f.frame = Time::frameCount();
    f.structure = Transform::structureVersion();
    f.tags = TagEdits();
    f.switches = Camera::switches();
    return f.camera;
}

bool TrafficView::IsFar(Vector3 position) {
    const Camera* cam = MainCamera();
    if (!cam) return false;
    // Comparing squares spares a root: 120 m becomes 14400, and a car at exactly that distance
    // still counts as near.
    return (position - cam->transform()->position()).sqrMagnitude() > kFarDistance * kFarDistance;
}

}  // namespace dravenna
