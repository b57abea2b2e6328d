#pragma once
// Removes a finished particle effect: once the particle system on the same object stops
// playing, the whole object goes `selfDestructTime` seconds later (long enough for the last
// particles to fade).
#include "vorin/core/Component.h"

namespace vorin {
class TypeInfo;
}

namespace dravenna {

class SelfDestruct : public vorin::Component {
    VORIN_COMPONENT(SelfDestruct)
public:
    float selfDestructTime = 1;

    void Update() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    bool scheduled_ = false;  // once is enough: a second request would change nothing
};

}  // namespace dravenna
