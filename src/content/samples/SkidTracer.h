#pragma once
// Drives two imaginary rear wheels along a figure of eight and lays skidmarks behind them, harder
// in the tight ends of the loop, as a drifting car would.
#include "vorin/core/Component.h"
#include "vorin/core/Ref.h"
#include "vorin/core/Vector.h"

namespace vorin {
class SkidmarkRenderer;
}

namespace dravenna {

class SkidTracer : public vorin::Component {
    VORIN_COMPONENT(SkidTracer)
public:
    vorin::Ref<vorin::SkidmarkRenderer> skidmarks;
    vorin::Vector3 centre;
    float size = 9.0f;        // metres, half the length of the eight
    float speed = 0.35f;      // loop parameter per second
    float trackWidth = 1.6f;  // metres between the wheels
    float phase = 0.0f;

    void Update() override;
    // Runs `seconds` of tracing at once (to start the scene with marks already down).
    void Advance(float seconds, float step);

private:
    void Step(float dt);
    vorin::Vector3 PointAt(float t) const;
    int last_[2] = {-1, -1};
};

}  // namespace dravenna
