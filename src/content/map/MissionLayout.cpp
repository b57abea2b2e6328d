/*
 * Lays out the mission zone, the start poses and the checkpoint gates on the road grid. Courses
 * are written down as corner nodes; these are expanded once into routes that list each node
 * passed, and the builder walks a route to place the start, the gates on the way and the finish.
 * Positions, courses and checkpoint lists are filled in the same loop, so one index refers to the
 * same mission in all three. Zone paint goes into the shared static batch, while gates are objects
 * of their own because they are switched and tinted separately.
 */
#include "content/map/MissionLayout.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "content/map/MapLayout.h"
#include "content/map/MapPalette.h"
#include "content/map/StaticBatch.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Log.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Transform.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/Material.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"

namespace dravenna::townmap {
using namespace vorin;

namespace {

constexpr float kGateHeight = 4.5f;    // m
constexpr float kGateDepth = 3.0f;     // m along the road: the trigger the car drives through
constexpr float kStartIntoRoad = 14.0f;  // m from the first crossing to the start pose

// Full asphalt width of the road joining two nodes, 7 m or 14 m. The nodes must share a grid line:
// any pair with different x indices is taken as lying on a's road along X.
float RoadWidthBetween(std::pair<int, int> a, std::pair<int, int> b) {
    if (a.first == b.first) return HalfWidthAlongZ(a.first) * 2.0f;
    return HalfWidthAlongX(a.second) * 2.0f;
}

// Holds for direct grid neighbours whose stretch exists. The smaller index is passed on because
// the road tests name a stretch by its lower node, whichever way the route drives it.
bool Connected(std::pair<int, int> a, std::pair<int, int> b) {
    if (a.first == b.first && std::abs(a.second - b.second) == 1)
        return HasRoadAlongZ(a.first, std::min(a.second, b.second));
    if (a.second == b.second && std::abs(a.first - b.first) == 1)
        return HasRoadAlongX(a.second, std::min(a.first, b.first));
    return false;
}

std::shared_ptr<Mesh> GateMesh(float roadWidth) {
    static std::map<int, std::shared_ptr<Mesh>> cache;
    // Gates of equal width share one mesh, kept for the whole run and keyed by width in decimetres
    // (70 or 140). Changing the returned mesh would change all those gates.
    auto& m = cache[static_cast<int>(roadWidth * 10)];
    if (m) return m;
    m = std::make_shared<Mesh>("Checkpoint Gate");
    // Puts the posts just off the asphalt: on a 7 m road their centres are 3.9 m out and their
    // inner faces 3.7 m, 0.2 m beyond the road edge.
    const float half = roadWidth * 0.5f + 0.4f;
    const auto post = Primitives::Box({0.4f, kGateHeight, 0.4f});
    m->Append(*post, Matrix4x4::Translate({-half, kGateHeight * 0.5f, 0}));
    m->Append(*post, Matrix4x4::Translate({half, kGateHeight * 0.5f, 0}));
    m->Append(*Primitives::Box({half * 2.0f + 0.4f, 0.9f, 0.25f}), Matrix4x4::Translate({0, kGateHeight - 0.45f, 0}));
    // A thin curtain across the opening so the gate reads from far away.
    m->Append(*Primitives::Box({half * 2.0f, kGateHeight - 0.9f, 0.05f}),
              Matrix4x4::Translate({0, (kGateHeight - 0.9f) * 0.5f, 0}));
    m->RecalculateBounds();
    return m;
}

GameObject* Checkpoint(Transform* course, int index, Vector3 at, float yaw, float roadWidth) {
    GameObject* cp = GameObject::Create("Checkpoint " + std::to_string(index), course);
    cp->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, yaw, 0));
    auto* trigger = cp->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // The object's origin is on the road, so the box is raised by half its height to stand on the
    // ground, like the mesh.
    trigger->center = {0, kGateHeight * 0.5f, 0};
    trigger->size = {roadWidth, kGateHeight, kGateDepth};
    cp->AddComponent<MeshFilter>()->sharedMesh = GateMesh(roadWidth);
    // Each gate owns its material: the mission logic tints the current gate and the next one apart.
    auto mat = std::make_shared<Material>(Color::white());
    mat->name = "Checkpoint";
    mat->blend = BlendMode::Transparent;
    mat->lit = false;
    mat->SetColor("_TintColor", {0.99f, 0.93f, 0.17f, 0.5f});
    auto* r = cp->AddComponent<MeshRenderer>();
    r->SetMaterial(mat);
    r->shadowCasting = ShadowCasting::Off;
    return cp;
}

// Yaw 0 faces +Z, hence x before z in the arctangent: a run toward +X gives 90 degrees.
float YawFromTo(Vector3 a, Vector3 b) { return std::atan2(b.x - a.x, b.z - a.z) * Mathf::Rad2Deg; }

void ZonePaint(StaticBatch& b, const GroundRect& z) {
    const Color orange = palette::Accent(), white = palette::LaneWhite();
    // Lifted 12 mm above the ground plane at y = 0, since paint in the same plane would flicker
    // against it.
    const float y = 0.012f, w = 0.5f;
    b.AddQuad(Finish::Ground, z.minX, z.minZ, z.maxX, z.minZ + w, y, orange);
    b.AddQuad(Finish::Ground, z.minX, z.maxZ - w, z.maxX, z.maxZ, y, orange);
    // The side strips are shortened by the border width at both ends so they do not overlap the
    // first two in the corners.
    b.AddQuad(Finish::Ground, z.minX, z.minZ + w, z.minX + w, z.maxZ - w, y, orange);
    b.AddQuad(Finish::Ground, z.maxX - w, z.minZ + w, z.maxX, z.maxZ - w, y, orange);
    // Hatching inside the border.
    for (float t = z.minX + 1.5f; t < z.maxX - 1.0f; t += 2.0f)
        b.AddQuad(Finish::Ground, t, z.minZ + 1.2f, t + 0.5f, z.minZ + 2.4f, y, white);
    // The same stripes along the far edge. In the 14 m zone they start 1.5, 3.5 and so on up to
    // 11.5 m from the left side, six to a row.
    for (float t = z.minX + 1.5f; t < z.maxX - 1.0f; t += 2.0f)
        b.AddQuad(Finish::Ground, t, z.maxZ - 2.4f, t + 0.5f, z.maxZ - 1.2f, y, white);
    // A flag pole with an orange banner marks the zone from the avenue.
    const Vector3 c = z.center();
    const Vector3 pole{z.minX - 1.5f, 0, z.maxZ + 1.5f};
    b.AddBox(Finish::Matte, pole + Vector3{0, 4.0f, 0}, {0.2f, 8.0f, 0.2f}, palette::Pole());
    // The 2.4 m banner is centred 1.3 m from the pole, so its near edge meets the pole's face at
    // 0.1 m.
    b.AddBox(Finish::Matte, pole + Vector3{1.3f, 7.2f, 0}, {2.4f, 1.4f, 0.06f}, orange);
    b.AddBox(Finish::Matte, c + Vector3{0, 0.04f, 0}, {3.0f, 0.08f, 3.0f}, orange);
}

}  // namespace

const std::vector<MissionCourse>& MissionCourses() {
    // Corners of each course's route (straight runs in between) and its gate count, easy to hard:
    // the first ones are short loops round the plaza with time to spare, the last ones long runs
    // across the town whose few gates leave little time for a wrong turn.
    static const std::vector<MissionCourse> courses{
        {{{3, 2}, {3, 4}, {4, 4}, {4, 2}}, 4},
        {{{3, 2}, {2, 2}, {2, 4}, {4, 4}, {4, 3}}, 4},
        {{{3, 3}, {5, 3}, {5, 2}, {2, 2}, {2, 3}}, 5},
        {{{2, 3}, {1, 3}, {1, 1}, {3, 1}, {3, 3}, {4, 3}}, 5},
        {{{3, 2}, {3, 0}, {6, 0}, {6, 2}, {4, 2}}, 4},
        {{{4, 3}, {4, 5}, {2, 5}, {2, 2}, {4, 2}, {4, 3}}, 4},
        {{{1, 3}, {0, 3}, {0, 6}, {3, 6}, {3, 3}, {1, 3}}, 5},
        {{{3, 3}, {3, 6}, {0, 6}, {0, 4}, {2, 4}, {2, 1}, {4, 1}}, 6},
        {{{6, 3}, {6, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 0}, {0, 0}, {0, 2}}, 7},
        {{{3, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 3}, {2, 3}}, 6},
        {{{0, 2}, {0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 4}, {4, 4}, {4, 6}, {6, 6}}, 7},
        {{{3, 2}, {3, 3}, {0, 3}, {0, 0}, {6, 0}, {6, 6}, {3, 6}, {3, 4}}, 7},
    };
    return courses;
}

// Expanded on first use and then shared. The first course turns at (3, 2), (3, 4), (4, 4), (4, 2)
// and becomes six nodes: (3, 2), (3, 3), (3, 4), (4, 4), (4, 3), (4, 2), which makes five
// stretches.
const std::vector<std::vector<std::pair<int, int>>>& MissionRoutes() {
    static const std::vector<std::vector<std::pair<int, int>>> routes = [] {
        std::vector<std::vector<std::pair<int, int>>> out;
        for (const MissionCourse& c : MissionCourses()) {
            std::vector<std::pair<int, int>> nodes{c.corners.front()};
            for (size_t k = 1; k < c.corners.size(); ++k) {
                std::pair<int, int> at = nodes.back();
                const std::pair<int, int> to = c.corners[k];
                // Steps one node at a time, x first and then z. Corners that differ in both would
                // gain an extra turn here, so consecutive corners should share a line; a repeated
                // corner adds nothing.
                while (at != to) {
                    if (at.first != to.first) at.first += to.first > at.first ? 1 : -1;
                    else at.second += to.second > at.second ? 1 : -1;
                    nodes.push_back(at);
                }
            }
            out.push_back(std::move(nodes));
        }
        return out;
    }();
    return routes;
}

std::vector<int> GateStretches(int stretches, int gates) {
    // The gates before the finish share the route evenly: gate k stands in stretch
    // (k + 1) * stretches / gates, and the finish in the last crossing.
    std::vector<int> out;
    for (int k = 0; k + 1 < gates; ++k) {
        // Integer division rounds down: 5 stretches and 4 gates give stretches 1, 2 and 3, and the
        // finish makes the fourth gate. With at least as many stretches as gates, stretch 0, where
        // the car starts, stays free.
        int s = (k + 1) * stretches / gates;
        // With more gates than stretches the division repeats itself, so a gate moves on to the
        // next free stretch, and the list ends early when none is left: 3 stretches and 5 gates
        // give 0, 1, 2.
        if (!out.empty() && s <= out.back()) s = out.back() + 1;
        if (s >= stretches) break;
        out.push_back(s);
    }
    return out;
}

MissionLayout BuildMissionLayout(Transform* parent, StaticBatch& batch) {
    MissionLayout out;
    GameObject* root = GameObject::Create("Missions", parent);

    const GroundRect zoneRect = MissionZoneRect();
    out.zone = GameObject::Create("Mission Zone", root->transform());
    out.zone->transform()->SetPosition(zoneRect.center());
    auto* zoneTrigger = out.zone->AddComponent<BoxCollider>();
    zoneTrigger->isTrigger = true;
    zoneTrigger->center = {0, 1.5f, 0};
    zoneTrigger->size = {zoneRect.width(), 3.0f, zoneRect.depth()};
    ZonePaint(batch, zoneRect);
    GameObject* sign = GameObject::Create("Mission Sign", root->transform());
    sign->transform()->SetPosition(zoneRect.center(5.5f));
    out.sign = sign->transform();
    // Back on the avenue beside the plaza, clear of the zone.
    out.leavePosition = SpawnPosition() + Vector3{0, 0, 12.0f};

    GameObject* positions = GameObject::Create("Mission Positions", root->transform());
    GameObject* courses = GameObject::Create("Mission Courses", root->transform());
    const auto& routes = MissionRoutes();
    for (int m = 0; m < static_cast<int>(routes.size()); ++m) {
        const auto& route = routes[m];
        // A gap is reported but does not stop the build, so the course still gets its gates.
        for (size_t k = 1; k < route.size(); ++k)
            if (!Connected(route[k - 1], route[k]))
                Log::Error("Mission " + std::to_string(m) + " crosses a gap in the roads at step " + std::to_string(k) + ".");

        // Start: in the right-hand lane a little way into the first stretch, facing along it.
        const Vector3 n0 = NodePosition(route[0].first, route[0].second);
        const Vector3 n1 = NodePosition(route[1].first, route[1].second);
        const Vector3 dir = (n1 - n0).normalized();
        // The direction turned a quarter clockwise seen from above: driving toward +Z, right is
        // +X. Needs a route of at least two different nodes.
        const Vector3 right{dir.z, 0, -dir.x};
        const float firstWidth = RoadWidthBetween(route[0], route[1]);
        // Half a lane right of the centre line is the middle of the lane next to it. Mission 0
        // leaves (0, -80) northward on the 14 m avenue and starts at x 1.75, z -80 + 7 + 14 = -59.
        const Vector3 start = n0 + dir * (firstWidth * 0.5f + kStartIntoRoad) + right * (kLaneWidth * 0.5f);
        GameObject* pos = GameObject::Create("Position " + std::to_string(m), positions->transform());
        pos->transform()->SetPositionAndRotation(start, Quaternion::Euler(0, YawFromTo(n0, n1), 0));
        out.positions.push_back(pos->transform());

        GameObject* course = GameObject::Create("Mission " + std::to_string(m), courses->transform());
        std::vector<GameObject*> gates;
        const int stretches = static_cast<int>(route.size()) - 1;
        for (int k : GateStretches(stretches, MissionCourses()[static_cast<size_t>(m)].gates)) {
            const Vector3 a = NodePosition(route[k].first, route[k].second);
            const Vector3 b = NodePosition(route[k + 1].first, route[k + 1].second);
            gates.push_back(Checkpoint(course->transform(), static_cast<int>(gates.size()), (a + b) * 0.5f,
                                       YawFromTo(a, b), RoadWidthBetween(route[k], route[k + 1])));
        }
        // The finish gate stands in the last crossing.
        const auto& last = route.back();
        const auto& before = route[route.size() - 2];
        // Turned along the last stretch and as wide as that road, so it faces the arriving car. It
        // is added last, which keeps the list and the numbering in passing order.
        gates.push_back(Checkpoint(course->transform(), static_cast<int>(gates.size()),
                                   NodePosition(last.first, last.second),
                                   YawFromTo(NodePosition(before.first, before.second), NodePosition(last.first, last.second)),
                                   RoadWidthBetween(before, last)));
        // Switching off the parent takes its gates with it, so the courses do not fill the streets
        // until one is activated.
        course->SetActive(false);
        out.courses.push_back(course);
        out.checkpoints.push_back(std::move(gates));
    }
    return out;
}

}  // namespace dravenna::townmap
