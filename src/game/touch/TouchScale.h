#pragma once
// A pressed look for any on-screen button: it shrinks a little while held. ButtonDown and
// ButtonUp are bound to the button's pointer-down and pointer-up events by the scene.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"
#include "vorin/ui/RectTransform.h"

namespace vorin {
class TypeInfo;
}  // namespace vorin

namespace dravenna {

class TouchScale final : public vorin::Component {
    VORIN_COMPONENT(TouchScale)
public:
    vorin::Ref<vorin::RectTransform> rectTransform;  // the button's own rectangle, found at start
    vorin::Vector3 initialScale;                     // local scale when the component started
    float scaleDownMultiplier = 0.95f;               // scale factor while pressed

    void ButtonDown();
    void ButtonUp();

    void Start() override;
    static void Reflect(vorin::TypeInfo& t);

private:
    void Capture();
    bool captured_ = false;
};

}  // namespace dravenna
