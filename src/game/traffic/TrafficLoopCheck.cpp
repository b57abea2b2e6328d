/*
 * Looks through a car's waypoint list in index order and logs a warning for the first fault it
 * finds, then stops.
 */
#include "game/traffic/TrafficLoopCheck.h"

#include <string>

#include "vorin/core/Log.h"

namespace dravenna {
using namespace vorin;

bool ReportBrokenLoop(const GameObject& car, const std::vector<Ref<Transform>>& points) {
    if (points.empty()) {
        Log::Warning("Traffic: " + car.name + " has no waypoints and stays parked.");
        return true;
    }
    for (size_t i = 0; i < points.size(); ++i)
        if (!points[i]) {
            // The index counts from 0, so a gap in the third slot reads as waypoint 2.
            Log::Warning("Traffic: waypoint " + std::to_string(i) + " of " + car.name +
                         " is missing; the car parks when it gets there.");
            return true;
        }
    return false;
}

}  // namespace dravenna
