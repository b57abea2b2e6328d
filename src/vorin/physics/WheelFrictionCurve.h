#pragma once
// Tyre grip against slip: a cubic rise to the extremum, a smooth fall to the asymptote, flat
// beyond. Evaluate gives the signed force per unit of tyre load, times stiffness.
namespace vorin {

struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    float Evaluate(float slip) const;
    // d Evaluate / d slip at this slip (>= 0 on the rising part), for the implicit wheel spin.
    float Slope(float slip) const;
    // The largest force per unit load the curve gives.
    float Peak() const;
};

}  // namespace vorin
