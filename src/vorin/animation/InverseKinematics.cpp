/*
 * Works out the turns that bend a three-joint chain to a target or swing a direction towards a
 * point, from positions alone and with no state between calls. The chain solver first places the
 * new joints with the law of cosines, then derives both turns from the old and new positions.
 * Input it cannot use yields identity turns.
 */
#include "vorin/animation/InverseKinematics.h"

#include <algorithm>
#include <cmath>

#include "vorin/core/Mathf.h"

namespace vorin {

namespace {

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A unit vector perpendicular to `d`.
Vector3 AnyPerpendicular(Vector3 d) {
    // The cross product of nearly parallel vectors vanishes, so a steep d is crossed with right
    // instead of up.
    Vector3 p = Vector3::Cross(d, std::fabs(d.y) < 0.9f ? Vector3::up() : Vector3::right());
    return p.normalized();
}

}  // namespace

TwoBoneSolution SolveTwoBone(Vector3 root, Vector3 mid, Vector3 end, Vector3 target, Vector3 pole) {
    TwoBoneSolution s;
    s.mid = mid;
    s.end = end;
    if (!Finite(root) || !Finite(mid) || !Finite(end) || !Finite(target) || !Finite(pole)) return s;
    const float upper = Vector3::Distance(root, mid), lower = Vector3::Distance(mid, end);
    const Vector3 toTarget = target - root;
    const float distance = toTarget.magnitude();
    if (upper < 1e-6f || lower < 1e-6f || distance < 1e-6f) return s;
    const Vector3 d = toTarget / distance;
    const float reach = upper + lower;
    s.reached = distance <= reach && distance >= std::fabs(upper - lower);
    // The small margin keeps l above zero for bones of equal length, since the cosine below
    // divides by it.
    const float l = std::clamp(distance, std::fabs(upper - lower) + 1e-5f, reach);

    // The bend direction: towards the pole, else the way the chain bends now, else any.
    Vector3 bend = Vector3::ProjectOnPlane(pole - root, d);
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(mid - root, d);
    bend = bend.sqrMagnitude() < 1e-10f ? AnyPerpendicular(d) : bend.normalized();

    // Law of cosines: the angle at the root between the target line and the upper bone.
    const float cosA = std::clamp((upper * upper + l * l - lower * lower) / (2.0f * upper * l), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
    // Bones of 3 and 4 with l = 5 give cosA 0.6 and sinA 0.8, so the middle joint lands 1.8 along
    // d and 2.4 towards the bend.
    const Vector3 newMid = root + d * (upper * cosA) + bend * (upper * sinA);
    const Vector3 newEnd = root + d * l;

    s.rootDelta = Quaternion::FromToRotation(mid - root, newMid - root);
    const Vector3 movedEnd = root + s.rootDelta * (end - root);
    // The root's turn has already carried the end joint along, so this turn starts from the
    // carried position and must be applied second.
    s.midDelta = Quaternion::FromToRotation(movedEnd - newMid, newEnd - newMid);
    s.mid = newMid;
    s.end = newEnd;
    return s;
}

Quaternion LookRotationDelta(Vector3 from, Vector3 forward, Vector3 target, float weight, float maxDegrees) {
    const Vector3 to = target - from;
    if (!Finite(to) || !Finite(forward) || to.sqrMagnitude() < 1e-10f || forward.sqrMagnitude() < 1e-10f ||
        !std::isfinite(weight) || weight <= 0.0f)
        return Quaternion::identity();
    Quaternion full = Quaternion::FromToRotation(forward, to);
    const float angle = Quaternion::Angle(Quaternion::identity(), full);
    float t = Mathf::Clamp01(weight);
    // A 90 degree turn at weight 0.5 would cover 45 degrees; with a limit of 30, t drops to 30 /
    // 90. A non-finite limit means no limit.
    if (std::isfinite(maxDegrees) && angle > 1e-4f && angle * t > maxDegrees) t = std::max(0.0f, maxDegrees) / angle;
    return Quaternion::Slerp(Quaternion::identity(), full, t);
}

}  // namespace vorin
