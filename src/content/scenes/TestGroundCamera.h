#pragma once
// A plain chase camera for the test ground: it trails the target from behind and above and looks
// a little ahead of it, easing toward that pose so bumps and spins do not shake the view.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace dravenna {

class TestGroundCamera final : public vorin::Component {
    VORIN_COMPONENT(TestGroundCamera)
public:
    vorin::Ref<vorin::Transform> target;
    float distance = 6.5f;   // m behind the target
    float height = 2.4f;     // m above the target
    float lookAhead = 2.0f;  // m in front of the target the camera aims at
    float followRate = 4.0f; // 1/s, how quickly the camera catches up

    void LateUpdate() override;

private:
    bool placed_ = false;
};

}  // namespace dravenna
