/*
 * Implements the wrapping, stepping and smoothing helpers. The angle versions build on Repeat
 * through DeltaAngle, which turns a pair of angles into the shortest signed turn that the plain
 * scalar versions can then work with.
 */
#include "vorin/core/Mathf.h"

#include <algorithm>

namespace vorin {

// floor rounds down, so negatives wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
// catches rounding that lands just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The result lies in (-180, 180]: from 350 to 10 the difference -340 wraps to 20, and from 10 to
// 350 it wraps to 340, then becomes -20.
float Mathf::DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    // Approximates exp(-x) with a polynomial, so the decay stays below 1 for any positive time
    // step.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * st;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when out has passed the goal, seen from the side current started on. The test needs
    // original because target was moved by the maxSpeed clamp.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = 0.0f;
    }
    return out;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the larger operand; the Epsilon term keeps it above zero when both
    // are 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

int Mathf::RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace vorin
