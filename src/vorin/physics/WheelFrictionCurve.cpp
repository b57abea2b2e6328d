/*
 * Evaluates a piecewise grip curve and its derivative on the size of the slip, giving the sign
 * back to the force afterwards.
 */
#include "vorin/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace vorin {

float WheelFrictionCurve::Evaluate(float slip) const {
    float v = std::fabs(slip);
    float f;
    if (v < extremumSlip) {
        float a = v / extremumSlip;
        // Reaches extremumValue at a = 1 with zero slope, so the pieces join smoothly. The default
        // curve gives 0.625 at slip 0.2.
        f = extremumValue * ((-a + 1.0f) * a * a + a);  // yE (-a^3 + a^2 + a)
    } else if (v < asymptoteSlip) {
        // This branch implies asymptoteSlip > extremumSlip, so the divisor is positive.
        float a = (v - extremumSlip) / (asymptoteSlip - extremumSlip);
        f = extremumValue + (asymptoteValue - extremumValue) * (3.0f - 2.0f * a) * a * a;
    } else {
        f = asymptoteValue;
    }
    return (slip < 0 ? -f : f) * stiffness;
}

// Needs no sign handling, because the derivative of an odd curve is even.
float WheelFrictionCurve::Slope(float slip) const {
    float v = std::fabs(slip);
    if (v < extremumSlip) {
        float a = v / extremumSlip;
        return extremumValue * (-3.0f * a * a + 2.0f * a + 1.0f) / extremumSlip * stiffness;
    }
    if (v < asymptoteSlip) {
        float w = asymptoteSlip - extremumSlip;
        float a = (v - extremumSlip) / w;
        return (asymptoteValue - extremumValue) * (6.0f * a - 6.0f * a * a) / w * stiffness;
    }
    return 0.0f;
}

float WheelFrictionCurve::Peak() const { return std::max(extremumValue, asymptoteValue) * std::fabs(stiffness); }

}  // namespace vorin
