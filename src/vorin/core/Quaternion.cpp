/*
 * Builds unit quaternions from angles, axes and directions, and turns them back into degrees or
 * text. Callers pass degrees, which become half angles in radians before any sine or cosine.
 * Zero-length axes and directions yield identity rather than an undefined turn. Nothing here holds
 * state, so calls can come in any order.
 */
#include "vorin/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "vorin/core/Mathf.h"

namespace vorin {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
    float sX = std::sin(hx), cX = std::cos(hx), sY = std::sin(hy), cY = std::cos(hy), sZ = std::sin(hz),
          cZ = std::cos(hz);
    return {cY * sX * cZ + sY * cX * sZ, sY * cX * cZ - cY * sX * sZ, cY * cX * sZ - sY * sX * cZ,
            cY * cX * cZ + sY * sX * sZ};
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n == Vector3::zero()) return identity();
    float h = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}



Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f) return identity();
    // Opposite directions have no single turning axis and 1 + d nears zero, so any perpendicular
    // serves; up takes over when a lies along right.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // Normalizing (sin, 1 + cos) gives the half angle without trigonometry: at 90 degrees, 1 and 1
    // both become 0.7071.
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence fabs; the cap keeps acos in its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle reports 0 below about 0.16 degrees, so this snaps to the target and avoids dividing by
    // zero.
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Vector3 Quaternion::eulerAngles() const {
    auto positive = [](float a) {
        // -90 becomes 270, but -0.003 stays, so rounding noise doesn't jump to nearly 360.
        if (a < -0.0057296f) a += 360.0f;
        else if (a > 359.99427f) a -= 360.0f;
        return a;
    };
    float sinX = 2.0f * (y * z - w * x);
    Vector3 e;
    // Beyond 0.999, within about 2.6 degrees of vertical, X snaps to 90 or -90.
    if (std::fabs(sinX) < 0.999f) {
        e.x = -std::asin(sinX);
        e.y = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        e.z = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    } else {
        // Looking straight up or down: roll and yaw share one axis; put it all in yaw.
        e.x = sinX > 0 ? -Mathf::PI * 0.5f : Mathf::PI * 0.5f;
        e.y = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        e.z = 0.0f;
    }
    return {positive(e.x * Mathf::Rad2Deg), positive(e.y * Mathf::Rad2Deg), positive(e.z * Mathf::Rad2Deg)};
}

std::string ToString(Quaternion q) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.5f, %.5f, %.5f, %.5f)", q.x, q.y, q.z, q.w);
    return buf;
}

}  // namespace vorin
