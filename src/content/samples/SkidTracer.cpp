/*
 * Moves one phase along a closed curve and lays a mark for each of two wheels beside it. Step gets
 * the heading from points slightly ahead on the curve, offsets both wheels sideways from it, and
 * passes back what AddSkidMark last returned for that wheel. Update and Advance share the phase
 * and last_, so marks laid in advance and marks laid live form one continuous run.
 */
#include "content/samples/SkidTracer.h"

#include <cmath>

#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/render/SkidmarkRenderer.h"

namespace dravenna {

using namespace vorin;

Vector3 SkidTracer::PointAt(float t) const {
    // A lemniscate: two loops meeting at the centre.
    float s = std::sin(t), c = std::cos(t);
    float d = 1.0f + s * s;
    return centre + Vector3(size * c / d, 0, size * s * c / d);
}

void SkidTracer::Step(float dt) {
    SkidmarkRenderer* sk = skidmarks.get();
    if (!sk) return;
    phase += speed * dt;
    Vector3 p = PointAt(phase), ahead = PointAt(phase + 0.01f);
    Vector3 fwd = (ahead - p).normalized();
    Vector3 side = Vector3::Cross(Vector3::up(), fwd).normalized();
    // Curvature from the turn rate of the heading: the tight loop ends mark darkest.
    Vector3 fwd2 = (PointAt(phase + 0.02f) - ahead).normalized();
    float turn = Vector3::Angle(fwd, fwd2);
    // A straight stretch gives 0.25; the value reaches its limit of 1 once turn is about 0.83,
    // since 0.25 + 0.83 * 0.9 is 1.
    float intensity = Mathf::Clamp01(0.25f + turn * 0.9f);
    for (int w = 0; w < 2; ++w) {
        Vector3 pos = p + side * (w ? trackWidth * 0.5f : -trackWidth * 0.5f);
        last_[w] = sk->AddSkidMark(pos, Vector3::up(), intensity, last_[w]);
    }
}

void SkidTracer::Advance(float seconds, float step) {
    // The step must be above zero or the loop does not end. Advance(1, 0.25) takes four steps, at
    // t = 0, 0.25, 0.5 and 0.75.
    for (float t = 0; t < seconds; t += step) Step(step);
}

void SkidTracer::Update() { Step(Time::deltaTime()); }

}  // namespace dravenna
