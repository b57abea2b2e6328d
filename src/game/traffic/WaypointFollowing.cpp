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
    if (d.sqrMagnitude() > step.threshold) {
        const Vector3 direction = d.normalized();  // zero at or under 1e-5 m
        self.Translate(direction * step.speed * step.dt, Space::World);
        if (direction.sqrMagnitude() > 0.0f)
            self.SetRotation(Quaternion::Slerp(self.rotation(), Quaternion::LookRotation(direction),
                                               step.turnRate * step.dt));
        return;
    }
    currentPoint = (currentPoint + 1) % n;
}

}  // namespace dravenna
