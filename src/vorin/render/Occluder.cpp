/*
 * Keeps each occluder registered for its lifetime and caches its world-space box, keyed on the
 * transform's change count, centre and size.
 */
#include "vorin/render/Occluder.h"

#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"
#include "vorin/render/Registry.h"

namespace vorin {

Occluder::Occluder() { Registry<Occluder>::Add(this); }
Occluder::~Occluder() { Registry<Occluder>::Remove(this); }

const Occluder::InWorld& Occluder::inWorld() {
    const unsigned long long pose = transform()->changeCount();
    // known_ forces the first computation even if the initial key values happen to match.
    if (known_ && pose == pose_ && center == centerSeen_ && size == sizeSeen_) return world_;
    known_ = true;
    pose_ = pose;
    centerSeen_ = center;
    sizeSeen_ = size;
    const Matrix4x4 model = transform()->localToWorldMatrix();
    const Vector3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the x, y and z signs, as kEdges expects: corner 5 is
        // (+half.x, -half.y, +half.z).
        const Vector3 local{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z};
        world_.corners[i] = model.MultiplyPoint3x4(center + local);
    }
    Vector3 lo = world_.corners[0], hi = world_.corners[0];
    for (const Vector3& c : world_.corners) lo = Vector3::Min(lo, c), hi = Vector3::Max(hi, c);
    world_.bounds = Bounds::FromMinMax(lo, hi);
    return world_;
}

}  // namespace vorin
