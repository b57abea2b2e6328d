#pragma once
// A hint image that pulses between `minScale` and `maxScale` (up over `pulseDuration` seconds,
// down over the next) and removes itself after `destroyTime` seconds, or at once from its button.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace vorin {
class GameObject;
class TypeInfo;
}

namespace dravenna {

class CloseImage : public vorin::Component {
    VORIN_COMPONENT(CloseImage)
public:
    vorin::Ref<vorin::GameObject> image;
    float destroyTime = 2;
    float minScale = 0.8f;
    float maxScale = 1.2f;
    float pulseDuration = 2;

    // The scale `time` seconds of game time after the image appeared.
    float ScaleAt(float time) const;
    void Start() override;
    void DestroyObject();
    static void Reflect(vorin::TypeInfo& t);

private:
    vorin::Routine Pulse();
    vorin::Routine DestroyLater();
    float startTime_ = 0;
};

}  // namespace dravenna
