#include "content/map/TrafficLayout.h"

#include <cmath>

#include "content/map/MapLayout.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Transform.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kWaypointSpacing = 18.0f;  // m, under the 20 m the path follower advances at

float Offset(float halfWidth, LoopLane lane) {
    return lane == LoopLane::KerbSide ? halfWidth - kLaneWidth * 0.5f : 0.0f;
}

Transform* MakeLoop(Transform* parent, const std::string& name, const std::string& tag,
                    const std::vector<Vector3>& points) {
    GameObject* loop = GameObject::Create(name, parent);
    loop->tag = tag;
    loop->transform()->SetPosition(points.front());
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* wp = GameObject::Create("Waypoint " + std::to_string(i), loop->transform());
        const Vector3 next = points[(i + 1) % points.size()];
        wp->transform()->SetPositionAndRotation(points[i], Quaternion::LookRotation((next - points[i]).normalized()));
    }
    return loop->transform();
}

}  // namespace

std::vector<Vector3> LoopPoints(int x0, int z0, int x1, int z1, bool clockwise, LoopLane lane) {
    const auto& xs = RoadXs();
    const auto& zs = RoadZs();
    // Shift of each side's line toward the inside of the rectangle (clockwise) or the outside.
    const float s = clockwise ? 1.0f : -1.0f;
    const float west = xs[x0] + s * Offset(HalfWidthAlongZ(x0), lane);
    const float east = xs[x1] - s * Offset(HalfWidthAlongZ(x1), lane);
    const float south = zs[z0] + s * Offset(HalfWidthAlongX(z0), lane);
    const float north = zs[z1] - s * Offset(HalfWidthAlongX(z1), lane);
    // Clockwise seen from above: up the west side, along the north, down the east, back west.
    std::vector<Vector3> corners{{west, 0, south}, {west, 0, north}, {east, 0, north}, {east, 0, south}};
    if (!clockwise) corners = {corners[0], corners[3], corners[2], corners[1]};
    std::vector<Vector3> out;
    for (size_t c = 0; c < corners.size(); ++c) {
        const Vector3 a = corners[c], b = corners[(c + 1) % corners.size()];
        const int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / kWaypointSpacing)));
        for (int k = 0; k < steps; ++k) out.push_back(Vector3::Lerp(a, b, static_cast<float>(k) / steps));
    }
    return out;
}

std::vector<Vector3> AvenueLoopPoints() {
    const float x = RoadXs()[3];
    const float inner = kLaneWidth * 0.5f;
    // Inside the ring road's crossings at both ends, where the cars turn across to the other side.
    const float end = RoadZs().back() - 1.0f;
    const std::vector<Vector3> corners{{x + inner, 0, -end}, {x + inner, 0, end}, {x - inner, 0, end}, {x - inner, 0, -end}};
    std::vector<Vector3> out;
    for (size_t c = 0; c < corners.size(); ++c) {
        const Vector3 a = corners[c], b = corners[(c + 1) % corners.size()];
        const int steps = std::max(1, static_cast<int>(std::ceil(Vector3::Distance(a, b) / kWaypointSpacing)));
        for (int k = 0; k < steps; ++k) out.push_back(Vector3::Lerp(a, b, static_cast<float>(k) / steps));
    }
    return out;
}

TrafficLayout BuildTrafficLayout(Transform* parent) {
    TrafficLayout out;
    GameObject* root = GameObject::Create("Traffic", parent);
    // The circuit round the middle of town: the west road, the north road, the east road and the
    // southern cross street, all through the four-lane avenues.
    const int cx0 = 1, cz0 = 2, cx1 = 5, cz1 = 5;
    out.pathVehicleRight = MakeLoop(root->transform(), "Lane Right", "Untagged",
                                    LoopPoints(cx0, cz0, cx1, cz1, true, LoopLane::KerbSide));
    out.pathVehicleMiddle = MakeLoop(root->transform(), "Lane Middle", "Untagged",
                                     LoopPoints(cx0, cz0, cx1, cz1, true, LoopLane::CentreLine));
    out.pathVehicleLeft = MakeLoop(root->transform(), "Lane Left", "Untagged",
                                   LoopPoints(cx0, cz0, cx1, cz1, false, LoopLane::KerbSide));
    out.loops = {out.pathVehicleRight, out.pathVehicleMiddle, out.pathVehicleLeft};

    GameObject* loops = GameObject::Create("Loops", root->transform());
    struct Rect {
        int x0, z0, x1, z1;
        bool clockwise;
    };
    const Rect rects[] = {
        {3, 3, 4, 4, true}, {1, 2, 2, 3, true}, {2, 4, 3, 5, false}, {4, 2, 5, 3, true},
        {2, 0, 4, 1, false}, {0, 0, 6, 6, true}, {0, 0, 6, 6, false},
    };
    int i = 0;
    for (const Rect& r : rects)
        out.loops.push_back(MakeLoop(loops->transform(), "Loop " + std::to_string(i++), "Untagged",
                                     LoopPoints(r.x0, r.z0, r.x1, r.z1, r.clockwise, LoopLane::KerbSide)));
    out.loops.push_back(MakeLoop(loops->transform(), "Avenue", "Untagged", AvenueLoopPoints()));
    return out;
}

}  // namespace dravenna::townmap
