/*
 * Vector math for interpolation, angles, projection and stepping toward a target, plus short text
 * output. The functions keep no state; SmoothDamp instead updates a velocity that the caller must
 * carry from one call to the next. Angle and SignedAngle return degrees, while RotateTowards takes
 * its limit in radians. RotateTowards and Slerp split a vector into direction and length, turn the
 * direction with RotateAbout and blend the length apart, going linear when either input is too
 * short to have a direction.
 */
#include "vorin/core/Vector.h"

#include <algorithm>
#include <cstdio>

#include "vorin/core/Mathf.h"

namespace vorin {

Vector2 Vector2::normalized() const {
    float m = magnitude();
    // Very short vectors give zero, which avoids dividing by a length near 0.
    return m > 1e-5f ? *this / m : zero();
}

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

float Vector2::Angle(Vector2 a, Vector2 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}


Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // Squaring loses the sign, so a negative step is tested apart: it moves away from the target.
    // The zero test guards the division below.
    if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + d / std::sqrt(sq) * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float d = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float a = Angle(from, to);
    Vector3 c = Cross(from, to);
    // Positive when the turn from `from` to `to` is counterclockwise seen against the axis: x to y
    // about z gives +90, y to x gives -90.
    float s = Mathf::Sign(Dot(axis, c));
    return a * s;
}

Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = Dot(n, n);
    if (sq < 1.17549435e-38f) return zero();
    // Dividing by the squared length lets n have any length: v = (3, 4, 0) on n = (2, 0, 0) gives
    // n * 6/4 = (3, 0, 0).
    return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) {
    float sq = Dot(n, n);
    // A zero normal removes nothing, matching Project, which returns zero for it.
    if (sq < 1.17549435e-38f) return v;
    return v - n * (Dot(v, n) / sq);
}

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

namespace {
// Rodrigues rotation of v about a unit axis by angle radians.
Vector3 RotateAbout(Vector3 v, Vector3 axis, float angle) {
    float c = std::cos(angle), s = std::sin(angle);
    return v * c + Vector3::Cross(axis, v) * s + axis * (Vector3::Dot(axis, v) * (1.0f - c));
}
}  // namespace

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
    float lc = current.magnitude(), lt = target.magnitude();
    if (lc > 1e-6f && lt > 1e-6f) {
        Vector3 dc = current / lc, dt = target / lt;
        float dot = Dot(dc, dt);
        // Nearly parallel directions have a cross product too small to give a reliable axis.
        if (dot > 1.0f - 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
        float angle = std::acos(Mathf::Clamp(dot, -1.0f, 1.0f));
        Vector3 axis;
        if (dot < -1.0f + 1e-6f) {
            // Opposite directions: any axis perpendicular to current works.
            axis = Cross(dc, std::fabs(dc.y) < 0.9f ? up() : right()).normalized();
        } else {
            axis = Cross(dc, dt).normalized();
        }
        // Capped at the full angle so the turn stops on the target direction; a negative limit
        // turns away from it.
        float step = std::min(angle, maxRadiansDelta);
        Vector3 dir = RotateAbout(dc, axis, step);
        float len = Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
        return dir * len;
    }
    return MoveTowards(current, target, maxMagnitudeDelta);
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = a.magnitude(), lb = b.magnitude();
    // A near-zero vector has no direction to turn.
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 da = a / la, db = b / lb;
    float dot = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    float angle = std::acos(dot);
    Vector3 dir;
    if (angle < 1e-5f) {
        dir = Lerp(da, db, t).normalized();
    } else {
        // The helper axis switches to right when da is close to vertical, since its cross product
        // with up would vanish.
        Vector3 axis = dot < -1.0f + 1e-6f ? Cross(da, std::fabs(da.y) < 0.9f ? up() : right()).normalized()
                                           : Cross(da, db).normalized();
        dir = RotateAbout(da, axis, angle * t);
    }
    // Halfway from (1, 0, 0) to (0, 3, 0) points at 45 degrees with length 2, about (1.41, 1.41,
    // 0).
    return dir * Mathf::LerpUnclamped(la, lb, t);
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Keeps omega finite when smoothTime is zero or negative.
    float st = std::max(0.0001f, smoothTime);
    float omega = 2.0f / st;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling exp; x = 1 gives 1/2.715, about 0.368.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    Vector3 original = target;
    float maxChange = maxSpeed * st;
    // Limits speed by pulling the working target closer: maxSpeed 10 with a smooth time of 0.5
    // keeps it within 5 units of current.
    change = ClampMagnitude(change, maxChange);
    target = current - change;
    Vector3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    Vector3 out = target + (change + temp) * e;
    // A positive dot product means the step went past the real target, so it lands there and the
    // velocity becomes zero.
    if (Dot(original - current, out - original) > 0.0f) {
        out = original;
        velocity = (out - original) / deltaTime;
    }
    return out;
}

std::string ToString(Vector2 v) {
    char buf[64];
    // Two decimals suit display only; the ToText overloads in TypeRegistry.cpp keep enough digits
    // to read a value back.
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

std::string ToString(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

}  // namespace vorin
