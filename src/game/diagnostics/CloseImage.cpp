#include "game/diagnostics/CloseImage.h"

#include <cmath>

#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/TypeRegistry.h"

namespace dravenna {
using namespace vorin;

float CloseImage::ScaleAt(float time) const {
    // r runs 0..2 per pulse; p climbs 0..1 over the first half and back over the second.
    const float period = std::isfinite(pulseDuration) && pulseDuration > 0 ? pulseDuration : 2.0f;
    float r = std::fmod(time / period, 2.0f);
    if (r < 0) r += 2.0f;
    const float p = 1.0f - std::fabs(r - 1.0f);
    return minScale + (maxScale - minScale) * Mathf::Clamp01(p);
}

void CloseImage::Start() {
    startTime_ = Time::time();
    StartCoroutine(Pulse());
    StartCoroutine(DestroyLater());
}

Routine CloseImage::Pulse() {
    while (GameObject* target = image) {
        // From its own start, so the image always opens small whenever it appears.
        const float s = ScaleAt(Time::time() - startTime_);
        target->transform()->SetLocalScale({s, s, 1});
        co_await NextFrame();
    }
}

Routine CloseImage::DestroyLater() {
    co_await WaitForSeconds(destroyTime);
    DestroyObject();
}

void CloseImage::DestroyObject() { Destroy(gameObject()); }

void CloseImage::Reflect(TypeInfo& t) {
    VORIN_FIELDS(t, CloseImage, destroyTime, minScale, maxScale, pulseDuration);
    VORIN_METHOD(t, CloseImage, DestroyObject);
}

}  // namespace dravenna
