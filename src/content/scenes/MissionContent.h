#pragma once
// The driving scene's missions put together: the mission manager on the town's mission zone and
// courses, the zone's trigger, a component on every gate, the floating arrow, the sign over the
// zone, and the mission interface (menu, clock, won and time-up panels) in both languages.
#include <string>
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {
class GameObject;
class Text;
class Transform;
}  // namespace vorin

namespace dravenna {

struct TownMap;
class MissionManager;

// The player-database key of the number of missions unlocked.
inline constexpr const char* kMissionLockKey = "MissionsUnlocked";

// The interface the manager drives, built on its own canvas.
struct MissionUi {
    vorin::GameObject* canvas = nullptr;
    vorin::GameObject* menu = nullptr;                // levelsUI, also the screen on duty
    std::vector<vorin::GameObject*> results;          // 0 won, 1 time up
    std::vector<vorin::GameObject*> locks;            // per mission button
    vorin::Text* clock = nullptr;
};

// `gates[i]` and `budgets[i]` describe mission i on its button.
MissionUi BuildMissionUi(MissionManager& manager, const std::vector<int>& gates, const std::vector<int>& budgets);

// `restHeight`: how high the car's origin rests over the road, for the start poses.
MissionManager* BuildMissions(const TownMap& map, float restHeight);

}  // namespace dravenna
