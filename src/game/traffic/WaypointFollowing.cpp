/*
 * Steps a transform toward its current waypoint or, on arrival, only advances the index. The
 * caller owns that index and passes it back in each frame.
 */
#include "game/traffic/WaypointFollowing.h"

#include "vorin/core/Quaternion.h"

namespace dravenna {
using namespace vorin;

void FollowWaypoints(Transform& self, const std::vector<Ref<Transform>>& points, int& currentPoint,
                     const WaypointStep& step) {
    const int n = static_cast<int>(points.size());
    if (n == 0 || currentPoint < 0 || currentPoint >= n) return;
    const Transform* target = points[static_cast<size_t>(currentPoint)].get();
    if (!target) return;
    const Vector3 d = target->position() - self.position();
    // Both sides are squared: the default 0.5 m² means arrival at about 0.71 m.
    if (d.sqrMagnitude() > step.threshold) {
        const Vector3 direction = d.normalized();  // zero at or under 1e-5 m
        const Vector3 moved = self.position() + direction * step.speed * step.dt;
        // Kept unchanged for a zero direction, which gives LookRotation no heading.
        const Quaternion now = self.rotation();
        // One pose change a frame: the move and the turn together.
        self.SetPositionAndRotation(
            moved, direction.sqrMagnitude() > 0.0f
                       ? Quaternion::Slerp(now, Quaternion::LookRotation(direction), step.turnRate * step.dt)
                       : now);
        return;
    }
    // Wraps to close the loop: with 4 points, 3 is followed by 0, and a single point stays its own
    // target.
    currentPoint = (currentPoint + 1) % n;
}

}  // namespace dravenna
