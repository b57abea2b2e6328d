#pragma once
// Where the timed checkpoint missions happen: the marked zone in the plaza that opens the mission
// menu (a trigger box), the sign above it, the start pose of each of the twelve missions and the
// twelve checkpoint courses, each an inactive object whose children "Checkpoint 0", "Checkpoint 1",
// ... are trigger gates across the road in passing order. Only positions and shapes are laid out
// here; the mission logic attaches itself to these objects.
#include <vector>

#include "vorin/core/Vector.h"

namespace vorin {
class GameObject;
class Transform;
}

namespace dravenna::townmap {

class StaticBatch;

constexpr int kMissionCount = 12;

struct MissionLayout {
    vorin::GameObject* zone = nullptr;              // trigger box, "Mission Zone"
    vorin::Transform* sign = nullptr;               // world-space sign over the zone
    std::vector<vorin::Transform*> positions;       // start pose per mission ("Position i")
    std::vector<vorin::GameObject*> courses;        // "Mission i", inactive until a mission runs
    std::vector<std::vector<vorin::GameObject*>> checkpoints;  // per course, in passing order
    vorin::Vector3 leavePosition;                   // where the car goes when the menu is left
};

MissionLayout BuildMissionLayout(vorin::Transform* parent, StaticBatch& batch);

// A course as designed: the grid nodes (x index, z index) where its route turns, joined by
// straight runs, and how many gates it has (the last one, the finish, in the final crossing).
struct MissionCourse {
    std::vector<std::pair<int, int>> corners;
    int gates = 2;
};
const std::vector<MissionCourse>& MissionCourses();
// Every grid node each course drives through, in order.
const std::vector<std::vector<std::pair<int, int>>>& MissionRoutes();
// Which stretches of a route of `stretches` stretches hold the gates before the finish.
std::vector<int> GateStretches(int stretches, int gates);

}  // namespace dravenna::townmap
