#include "game/traffic/TrafficCulling.h"

#include "game/traffic/TrafficView.h"

#include "vorin/core/Transform.h"
#include "vorin/render/Camera.h"

namespace dravenna {
using namespace vorin;

void TrafficCulling::Update() {
    const Camera* cam = TrafficView::MainCamera();
    if (!cam) {
        if (!inWorld_) Set(true);
        return;
    }
    const float d2 = (transform()->position() - cam->transform()->position()).sqrMagnitude();
    if (inWorld_ && d2 > farDistance * farDistance) Set(false);
    else if (!inWorld_ && d2 < nearDistance * nearDistance) Set(true);
}

void TrafficCulling::Set(bool on) {
    inWorld_ = on;
    // Colliders first out and last in, so none is ever left without its body (it would become a
    // static of its own).
    if (!on)
        for (const Ref<GameObject>& go : colliders)
            if (go) go->SetActive(false);
    if (Rigidbody* rb = body) rb->SetEnabled(on);
    if (on)
        for (const Ref<GameObject>& go : colliders)
            if (go) go->SetActive(true);
}

}  // namespace dravenna
