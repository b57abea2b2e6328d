#pragma once
// The one step both simple traffic cars take each frame along their closed loop of waypoints:
// move straight at the current waypoint and turn smoothly toward it, or, once within the arrival
// distance, stand still for the frame and aim at the next one.
#include <vector>

#include "vorin/core/Ref.h"
#include "vorin/core/Transform.h"

namespace dravenna {

struct WaypointStep {
    float threshold = 0.5f;  // m², squared arrival distance
    float speed = 0.0f;      // m/s
    float turnRate = 0.0f;   // share of the remaining turn taken per second
    float dt = 0.0f;         // s
};

// Moves `self` one frame along `points` and advances `currentPoint` on arrival. An empty loop, an
// index outside it or an empty slot moves nothing (the caller has said so once).
void FollowWaypoints(vorin::Transform& self, const std::vector<vorin::Ref<vorin::Transform>>& points,
                     int& currentPoint, const WaypointStep& step);

}  // namespace dravenna
