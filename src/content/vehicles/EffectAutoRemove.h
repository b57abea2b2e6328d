#pragma once
// Removes a spawned effect once its particle system has stopped and its last particle has died:
// sparks burn out on their own, tyre smoke and dirt once their wheel stops them.
#include "vorin/core/Component.h"

namespace dravenna {

class EffectAutoRemove final : public vorin::Component {
    VORIN_COMPONENT(EffectAutoRemove)
public:
    void Update() override;

private:
    bool seenPlaying_ = false;  // not removed before it ever started
};

}  // namespace dravenna
