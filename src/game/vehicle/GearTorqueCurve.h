#pragma once
// The motor-torque divisor by gear: a straight line between two keys, held flat outside them (an
// authored two-key linear curve).
namespace dravenna {

struct GearTorqueCurve {
    float firstGear = 0.0f, firstValue = 1.0f;  // gear, divisor
    float lastGear = 5.0f, lastValue = 3.0f;    // gear, divisor

    float Evaluate(float gear) const {
        if (lastGear == firstGear) return firstValue;
        float t = (gear - firstGear) / (lastGear - firstGear);
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return firstValue + (lastValue - firstValue) * t;
    }
};

}  // namespace dravenna
