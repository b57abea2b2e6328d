#pragma once
// The town's plan as plain data: where the roads run, which blocks hold what, where the drift pad,
// the dirt area and the spawn are. Every builder of the map reads its positions from here, so the
// geometry, the colliders, the mission courses and the traffic loops always agree.
#include <vector>

#include "vorin/core/Vector.h"

namespace dravenna::townmap {

constexpr float kLaneWidth = 3.5f;      // m
constexpr float kFenceLine = 300.0f;    // m from the centre to the boundary fence on every side
constexpr float kKerbWidth = 0.5f;      // m
constexpr float kKerbHeight = 0.08f;    // m, low enough to drive over
constexpr float kSidewalkWidth = 3.0f;  // m, paved strip round the building blocks

// An axis-aligned rectangle on the ground (x right, z forward).
struct GroundRect {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    float width() const { return maxX - minX; }
    float depth() const { return maxZ - minZ; }
    vorin::Vector3 center(float y = 0.0f) const { return {(minX + maxX) * 0.5f, y, (minZ + maxZ) * 0.5f}; }
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    GroundRect Inset(float d) const { return {minX + d, minZ + d, maxX - d, maxZ - d}; }
};

// Grid lines: roads along Z sit at RoadXs()[i], roads along X at RoadZs()[j]. Both lists run from
// the south-west ring road to the north-east one.
const std::vector<float>& RoadXs();
const std::vector<float>& RoadZs();
// Lanes of the road on a grid line (the two avenues through the centre have four).
int LanesAlongZ(int xIndex);
int LanesAlongX(int zIndex);
float HalfWidthAlongZ(int xIndex);
float HalfWidthAlongX(int zIndex);

// Whether the road between two neighbouring grid nodes exists (the drift pad and the dirt area
// take the place of a few stretches).
bool HasRoadAlongZ(int xIndex, int zFrom);  // between nodes (x, zFrom) and (x, zFrom + 1)
bool HasRoadAlongX(int zIndex, int xFrom);  // between nodes (xFrom, z) and (xFrom + 1, z)
// A node is paved when any road meets it.
bool HasNode(int xIndex, int zIndex);
vorin::Vector3 NodePosition(int xIndex, int zIndex);
// The asphalt square where the roads of a node cross.
GroundRect NodeRect(int xIndex, int zIndex);

// A stretch of road between two nodes, asphalt only (the node squares are separate).
struct RoadSegment {
    bool alongZ = true;
    int line = 0;  // grid index of the line the road runs on
    int from = 0;  // the node index it starts at along the other axis
    int lanes = 2;
    GroundRect rect;
};
std::vector<RoadSegment> RoadSegments();

enum class BlockKind { Buildings, Park, DriftPad, Dirt, MissionPlaza, RampPark };

struct Block {
    BlockKind kind = BlockKind::Buildings;
    int col = 0, row = 0;  // the south-west grid cell
    GroundRect rect;       // the ground between the road edges
};
std::vector<Block> Blocks();

// Ground between the ring road and the fence.
GroundRect TownRect();  // inside of the fence

GroundRect DriftPadRect();   // the painted asphalt pad itself
GroundRect DirtAreaRect();
GroundRect MissionZoneRect();
GroundRect RampParkRect();

// The car starts in the kerb-side lane of the north-bound avenue, facing north (+Z).
vorin::Vector3 SpawnPosition();
float SpawnYaw();  // degrees

// Deterministic 0..1 value for a few integers (layout variety without a global random state).
float Hash01(int a, int b, int c = 0);

}  // namespace dravenna::townmap
