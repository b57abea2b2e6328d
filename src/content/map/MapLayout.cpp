/*
 * Derives the town's roads, crossings, blocks and special areas from two lists of grid line
 * positions and a few cell indices. The road tests decide which stretches exist; the segment list
 * and the node test build on them, while blocks come from the cells between the lines. Road widths
 * follow from the lane counts, so a changed line or lane width moves road edges and block edges
 * together. Nothing here changes after start, so the functions can be called in any order.
 */
#include "content/map/MapLayout.h"

#include <cstdint>

namespace dravenna::townmap {
using vorin::Vector3;

namespace {

constexpr int kAvenueIndex = 3;  // the four-lane roads cross at the town centre (0, 0)

bool InCells(int col, int row, int colFrom, int colTo, int rowFrom, int rowTo) {
    return col >= colFrom && col <= colTo && row >= rowFrom && row <= rowTo;
}

// Cells taken by the merged areas (columns/rows are the grid cells between road lines).
constexpr int kPadCol0 = 4, kPadCol1 = 5, kPadRow0 = 0, kPadRow1 = 1;
constexpr int kDirtCol0 = 0, kDirtCol1 = 1, kDirtRow = 0;

GroundRect CellRect(int col0, int row0, int col1, int row1) {
    const auto& xs = RoadXs();
    const auto& zs = RoadZs();
    return {xs[col0] + HalfWidthAlongZ(col0), zs[row0] + HalfWidthAlongX(row0),
            xs[col1 + 1] - HalfWidthAlongZ(col1 + 1), zs[row1 + 1] - HalfWidthAlongX(row1 + 1)};
}

}  // namespace

const std::vector<float>& RoadXs() {
    static const std::vector<float> xs{-280.0f, -180.0f, -80.0f, 0.0f, 90.0f, 180.0f, 280.0f};
    return xs;
}

const std::vector<float>& RoadZs() {
    static const std::vector<float> zs{-280.0f, -180.0f, -80.0f, 0.0f, 90.0f, 180.0f, 280.0f};
    return zs;
}

int LanesAlongZ(int xIndex) { return xIndex == kAvenueIndex ? 4 : 2; }
int LanesAlongX(int zIndex) { return zIndex == kAvenueIndex ? 4 : 2; }
float HalfWidthAlongZ(int xIndex) { return LanesAlongZ(xIndex) * kLaneWidth * 0.5f; }
float HalfWidthAlongX(int zIndex) { return LanesAlongX(zIndex) * kLaneWidth * 0.5f; }

bool HasRoadAlongZ(int xIndex, int zFrom) {
    const int n = static_cast<int>(RoadXs().size());
    // Out-of-range indices mean no road, which lets HasNode ask about neighbours beyond the edge.
    // One count serves both axes, so the two line lists must keep the same length.
    if (xIndex < 0 || xIndex >= n || zFrom < 0 || zFrom + 1 >= n) return false;
    // The road between the two drift pad columns, and the one between the dirt columns.
    if (xIndex == kPadCol1 && zFrom >= kPadRow0 && zFrom <= kPadRow1) return false;
    if (xIndex == kDirtCol1 && zFrom == kDirtRow) return false;
    return true;
}

bool HasRoadAlongX(int zIndex, int xFrom) {
    const int n = static_cast<int>(RoadZs().size());
    if (zIndex < 0 || zIndex >= n || xFrom < 0 || xFrom + 1 >= n) return false;
    if (zIndex == kPadRow1 && xFrom >= kPadCol0 && xFrom <= kPadCol1) return false;
    return true;
}

// Asks about the four stretches that can meet at a node. Node (5, 1), in the middle of the drift
// pad, has lost all four and is the one node left unpaved.
bool HasNode(int xIndex, int zIndex) {
    return HasRoadAlongZ(xIndex, zIndex) || HasRoadAlongZ(xIndex, zIndex - 1) || HasRoadAlongX(zIndex, xIndex) ||
           HasRoadAlongX(zIndex, xIndex - 1);
}

Vector3 NodePosition(int xIndex, int zIndex) { return {RoadXs()[xIndex], 0.0f, RoadZs()[zIndex]}; }

GroundRect NodeRect(int xIndex, int zIndex) {
    const float x = RoadXs()[xIndex], z = RoadZs()[zIndex];
    const float hx = HalfWidthAlongZ(xIndex), hz = HalfWidthAlongX(zIndex);
    return {x - hx, z - hz, x + hx, z + hz};
}

std::vector<RoadSegment> RoadSegments() {
    std::vector<RoadSegment> out;
    const auto& xs = RoadXs();
    const auto& zs = RoadZs();
    for (int i = 0; i < static_cast<int>(xs.size()); ++i)
        for (int j = 0; j + 1 < static_cast<int>(zs.size()); ++j) {
            if (!HasRoadAlongZ(i, j)) continue;
            const float hw = HalfWidthAlongZ(i);
            out.push_back({true, i, j, LanesAlongZ(i),
                           {xs[i] - hw, zs[j] + HalfWidthAlongX(j), xs[i] + hw, zs[j + 1] - HalfWidthAlongX(j + 1)}});
        }
    for (int j = 0; j < static_cast<int>(zs.size()); ++j)
        for (int i = 0; i + 1 < static_cast<int>(xs.size()); ++i) {
            if (!HasRoadAlongX(j, i)) continue;
            const float hw = HalfWidthAlongX(j);
            out.push_back({false, j, i, LanesAlongX(j),
                           {xs[i] + HalfWidthAlongZ(i), zs[j] - hw, xs[i + 1] - HalfWidthAlongZ(i + 1), zs[j] + hw}});
        }
    return out;
}

std::vector<Block> Blocks() {
    std::vector<Block> out;
    const int cells = static_cast<int>(RoadXs().size()) - 1;
    // The two merged areas go in first as one block apiece; their six cells are then skipped
    // below, or the ground there would be listed twice. The 36 cells therefore give 32 blocks.
    out.push_back({BlockKind::DriftPad, kPadCol0, kPadRow0, CellRect(kPadCol0, kPadRow0, kPadCol1, kPadRow1)});
    out.push_back({BlockKind::Dirt, kDirtCol0, kDirtRow, CellRect(kDirtCol0, kDirtRow, kDirtCol1, kDirtRow)});
    for (int col = 0; col < cells; ++col)
        for (int row = 0; row < cells; ++row) {
            if (InCells(col, row, kPadCol0, kPadCol1, kPadRow0, kPadRow1)) continue;
            if (InCells(col, row, kDirtCol0, kDirtCol1, kDirtRow, kDirtRow)) continue;
            BlockKind kind = BlockKind::Buildings;
            if (col == 3 && row == 2) kind = BlockKind::MissionPlaza;
            else if (col == 2 && row == 1) kind = BlockKind::RampPark;
            else if ((col == 1 && row == 3) || (col == 4 && row == 4) || (col == 0 && row == 5) ||
                     (col == 5 && row == 3) || (col == 2 && row == 5))
                kind = BlockKind::Park;
            out.push_back({kind, col, row, CellRect(col, row, col, row)});
        }
    return out;
}

GroundRect TownRect() { return {-kFenceLine, -kFenceLine, kFenceLine, kFenceLine}; }
GroundRect DriftPadRect() { return CellRect(kPadCol0, kPadRow0, kPadCol1, kPadRow1); }
GroundRect DirtAreaRect() { return CellRect(kDirtCol0, kDirtRow, kDirtCol1, kDirtRow); }
GroundRect RampParkRect() { return CellRect(2, 1, 2, 1); }

GroundRect MissionZoneRect() {
    // In the plaza beside the spawn, far enough from the avenue that the car does not start in it.
    const Vector3 c = CellRect(3, 2, 3, 2).center();
    return {c.x - 7.0f, c.z - 7.0f, c.x + 7.0f, c.z + 7.0f};
}

Vector3 SpawnPosition() {
    // Kerb-side lane of the north-bound carriageway, 50 m south of the centre crossing.
    return {RoadXs()[kAvenueIndex] + kLaneWidth * 1.5f, 0.0f, -50.0f};
}

float SpawnYaw() { return 0.0f; }

// Multiplies and xors wrap as unsigned, so negative inputs are fine and the same integers give the
// same value on every run. The low 24 bits fit a float exactly; both 0 and 1 can come out, and (0,
// 0, 0) gives 0.
float Hash01(int a, int b, int c) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u ^
                      static_cast<std::uint32_t>(c) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

}  // namespace dravenna::townmap
