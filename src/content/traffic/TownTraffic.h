#pragma once
// The traffic of the driving scene: simple cars spread over the town's waypoint loops, and the
// lane followers and the police car that chase the player's car from behind it at the spawn.
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/Vector.h"

namespace dravenna {

class MainManager;
struct TownMap;

struct TrafficPlan {
    int simpleCars = 32;        // ray and trigger-zone cars, in turn
    bool laneFollowers = true;  // two followers and the police car behind the player
};

// What "Main" builds; a benchmark may change it before the scene loads.
TrafficPlan& MainTrafficPlan();

struct TownTraffic {
    vorin::GameObject* root = nullptr;  // "Town Traffic"
    std::vector<vorin::GameObject*> simpleCars;
    std::vector<vorin::GameObject*> followers;  // the police car last
};

// Builds the lane markers (on the player's car once it is spawned) and the traffic of `plan`.
// Call after the manager exists, so the markers find the spawned car.
TownTraffic BuildTownTraffic(const TownMap& map, MainManager& manager, const TrafficPlan& plan);

// Where the simple cars of `count` start: a pose per car on the loops the town's traffic uses,
// spread by their weighted length, none nearer than the given clearance to another or to `keepClear` points.
struct TrafficSlot {
    int loop = 0;       // index into the map's loops
    int waypoint = 0;   // the waypoint it stands on; it heads for the next
    vorin::Vector3 position;
};
std::vector<TrafficSlot> PlanTrafficSlots(const TownMap& map, int count, const std::vector<vorin::Vector3>& keepClear);

inline constexpr float kTrafficCarSpacing = 14.0f;  // m, at least between two starting cars
inline constexpr float kTrafficKeepClear = 30.0f;   // m round the player's spawn and the followers

}  // namespace dravenna
