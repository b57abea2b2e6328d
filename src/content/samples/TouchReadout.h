#pragma once
// The touch sample's live read-out: the wheel's angle, lock and input, the slide throttle, the
// look axes and the pressed button's scale, one line each, refreshed after every Update.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"

namespace vorin {
class Text;
class Transform;
}  // namespace vorin

namespace dravenna {

class SlideThrottle;
class SteeringWheel;
class TouchInputController;

class TouchReadout final : public vorin::Component {
    VORIN_COMPONENT(TouchReadout)
public:
    vorin::Ref<vorin::Text> label;
    vorin::Ref<SteeringWheel> wheel;
    vorin::Ref<SlideThrottle> throttle;
    vorin::Ref<TouchInputController> look;
    vorin::Ref<vorin::Transform> button;  // whose scale shows the pressed look

    void LateUpdate() override;
};

}  // namespace dravenna
