// The town map built headless: surfaces answer the tags the wheels read, roads are flat and
// seamless, the stunt areas have their sizes, the mission and traffic data sit on the roads, the
// spawn is clear and the fence holds the car in.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/map/MapLayout.h"
#include "content/map/StaticBatch.h"
#include "content/map/StuntAreas.h"
#include "content/map/TownMap.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/RaycastHit.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"

using namespace vorin;
using namespace dravenna;
using namespace dravenna::townmap;

namespace {

class TownMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        map = BuildTownMap();
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        Physics::ResetSettings();
    }

    // What the wheels' ground ray sees under a point: the solid surface below 5 m, triggers ignored.
    static bool Ground(Vector3 at, RaycastHit& hit) {
        return Physics::Raycast({at.x, 5.0f, at.z}, Vector3::down(), hit, 10.0f, Physics::DefaultRaycastLayers,
                                QueryTriggerInteraction::Ignore);
    }
    static std::string TagUnder(Vector3 at) {
        RaycastHit hit;
        if (!Ground(at, hit)) return "<nothing>";
        return hit.collider->gameObject()->tag;
    }

    TownMap map;
};

Block FirstBlock(BlockKind kind) {
    for (const Block& b : Blocks())
        if (b.kind == kind) return b;
    ADD_FAILURE() << "no block of the asked kind";
    return {};
}

TEST_F(TownMapTest, BuildsUnderOneRootWithSpawnAndFewMergedMeshes) {
    ASSERT_NE(map.root, nullptr);
    EXPECT_EQ(map.root->gameObject()->name, "Town");
    ASSERT_NE(map.spawnPoint, nullptr);
    ASSERT_NE(map.characterSpawnPosition, nullptr);
    ASSERT_NE(map.spawnArea, nullptr);
    ASSERT_NE(map.sun, nullptr);
    EXPECT_GE(map.characterSpawnPosition->childCount(), 1);  // where the walker is put
    EXPECT_LT(Vector3::Distance(map.spawnPoint->position(), map.characterSpawnPosition->position()), 0.01f);
    EXPECT_GT(map.buildings, 100);

    // Everything static is merged: the renderers outside the checkpoint gates are a few per area.
    int renderers = 0;
    for (MeshRenderer* r : map.root->gameObject()->GetComponentsInChildren<MeshRenderer>(true))
        if (r->gameObject()->name.rfind("Checkpoint", 0) != 0) ++renderers;
    EXPECT_EQ(renderers, map.batchObjects);
    // The ground and lamps in areas of 100 m, walls, kerbs, trees and windows in areas of 50 m,
    // each over the town and the fields outside, and one more for the trees of each wooded area
    // (they have a far stand-in): hundreds of draws at most, never one per house.
    EXPECT_LE(renderers, 600);
    EXPECT_GT(map.triangles, 10000);
}

TEST_F(TownMapTest, TreesHaveACheaperFarStandInWithinTheirBounds) {
    int withFar = 0, woods = 0;
    long full = 0, far = 0;
    for (MeshRenderer* r : map.root->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        if (!r->farMesh) continue;
        ++withFar;
        const Mesh& near = *r->GetComponent<MeshFilter>()->sharedMesh;
        const Mesh& stand = *r->farMesh;
        EXPECT_FLOAT_EQ(r->farDistance, kFarDetailDistance);
        EXPECT_GT(stand.triangleCount(), 0) << r->gameObject()->name;
        EXPECT_LT(stand.triangleCount(), near.triangleCount() * 3 / 4) << r->gameObject()->name;
        // The full mesh's bounds decide culling for both: the stand-in stays within them but for
        // the coarser crowns' corners (a tenth of a crown's radius, under 0.7 m; a pixel or two at
        // the screen's edge from 200 m).
        const Vector3 lo = near.bounds().min() - Vector3::one() * 0.7f, hi = near.bounds().max() + Vector3::one() * 0.7f;
        const Vector3 flo = stand.bounds().min(), fhi = stand.bounds().max();
        EXPECT_TRUE(flo.x >= lo.x && flo.y >= lo.y && flo.z >= lo.z && fhi.x <= hi.x && fhi.y <= hi.y && fhi.z <= hi.z)
            << r->gameObject()->name;
        if (std::fabs(near.bounds().center.z) > kFenceLine || std::fabs(near.bounds().center.x) > kFenceLine) ++woods;
        full += near.triangleCount();
        far += stand.triangleCount();
    }
    EXPECT_GE(woods, 20);  // the skyline all round the town
    EXPECT_GT(withFar, woods);  // and the parks inside
    EXPECT_LT(far, full * 7 / 10);
}

TEST_F(TownMapTest, SurfacesAnswerTheirGroundTags) {
    const Block park = FirstBlock(BlockKind::Park);
    const Block houses = FirstBlock(BlockKind::Buildings);
    const GroundRect dirt = DirtAreaRect();
    const GroundRect pad = DriftPadRect();
    struct Case {
        const char* what;
        Vector3 at;
        const char* tag;
    };
    const Case cases[] = {
        {"spawn", SpawnPosition(), "Asphalt"},
        {"centre crossing", NodePosition(3, 3), "Asphalt"},
        {"ring road", NodePosition(0, 0) + Vector3{40, 0, 0}, "Asphalt"},
        {"pavement", {houses.rect.minX + 1.5f, 0, houses.rect.center().z}, "Asphalt"},
        {"block lawn", {houses.rect.minX + kSidewalkWidth + 1.2f, 0, houses.rect.center().z}, "Grass"},
        {"park path", park.rect.center() + Vector3{20, 0, 0}, "Grass"},
        {"verge by the fence", {0, 0, kFenceLine - 3.0f}, "Grass"},
        {"dirt area", dirt.center() + Vector3{0, 0, 25}, "Dirt"},
        {"dirt area corner", {dirt.minX + 2.0f, 0, dirt.minZ + 2.0f}, "Dirt"},
        {"drift pad", pad.center() + Vector3{10, 0, 10}, "Asphalt"},
        {"ramp park", RampParkRect().center() + Vector3{0, 0, -30}, "Asphalt"},
        {"mission plaza", MissionZoneRect().center(), "Asphalt"},
    };
    for (const Case& c : cases) EXPECT_EQ(TagUnder(c.at), c.tag) << c.what;
}

TEST_F(TownMapTest, AvenueFromTheSpawnIsFlatWithoutSeams) {
    // The wheels' rays along the spawn lane through two crossings: one plane at y = 0, face up.
    const Vector3 start = SpawnPosition();
    int samples = 0;
    for (float d = -180.0f; d <= 300.0f; d += 0.5f) {
        RaycastHit hit;
        const Vector3 at = start + Vector3{0, 0, d};
        ASSERT_TRUE(Ground(at, hit)) << d;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << d << " " << hit.collider->gameObject()->name;
        EXPECT_GT(hit.normal.y, 0.999f) << d;
        EXPECT_EQ(hit.collider->gameObject()->tag, "Asphalt") << d;
        ++samples;
    }
    EXPECT_GT(samples, 900);
}

TEST_F(TownMapTest, DriftPadIsAtLeast120MetresSquareAndPaved) {
    const GroundRect pad = DriftPadRect();
    EXPECT_GE(pad.width(), 120.0f);
    EXPECT_GE(pad.depth(), 120.0f);
    // The whole 120 m square about its centre is one flat asphalt surface.
    const Vector3 c = pad.center();
    for (float x = -60.0f; x <= 60.0f; x += 10.0f)
        for (float z = -60.0f; z <= 60.0f; z += 10.0f) {
            RaycastHit hit;
            ASSERT_TRUE(Ground(c + Vector3{x, 0, z}, hit));
            EXPECT_EQ(hit.collider->gameObject()->tag, "Asphalt");
            EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        }
}

TEST_F(TownMapTest, RampsRiseOneToThreeMetresOnSmoothFaces) {
    const std::vector<RampInfo> ramps = StuntRamps();
    ASSERT_GE(ramps.size(), 3u);
    float highest = 0;
    for (const RampInfo& r : ramps) {
        EXPECT_GE(r.height, 1.0f);
        EXPECT_LE(r.height, 3.0f);
        highest = std::max(highest, r.height);
        const Vector3 fwd = Quaternion::Euler(0, r.yaw, 0) * Vector3::forward();
        // The middle of the ramp is its top; a quarter of the way up the run-up is lower and sloped.
        RaycastHit top, slope;
        ASSERT_TRUE(Ground(r.start + fwd * (r.length * 0.38f), top));
        EXPECT_NEAR(top.point.y, r.height, 0.05f);
        ASSERT_TRUE(Ground(r.start + fwd * (r.length * 0.05f), slope));
        EXPECT_GT(slope.point.y, 0.05f);
        EXPECT_LT(slope.point.y, r.height);
        EXPECT_LT(slope.normal.y, 0.999f);
        EXPECT_NE(dynamic_cast<MeshCollider*>(slope.collider), nullptr);
    }
    EXPECT_FLOAT_EQ(highest, 3.0f);
}

TEST_F(TownMapTest, TwelveCheckpointCoursesLieOnTheRoads) {
    const MissionLayout& m = map.missions;
    ASSERT_NE(m.zone, nullptr);
    auto* zone = m.zone->GetComponent<BoxCollider>();
    ASSERT_NE(zone, nullptr);
    EXPECT_TRUE(zone->isTrigger);
    EXPECT_EQ(TagUnder(m.zone->transform()->position()), "Asphalt");
    ASSERT_NE(m.sign, nullptr);
    ASSERT_EQ(m.courses.size(), 12u);
    ASSERT_EQ(m.positions.size(), 12u);
    ASSERT_EQ(m.checkpoints.size(), 12u);
    for (size_t i = 0; i < m.courses.size(); ++i) {
        EXPECT_EQ(m.courses[i]->name, "Mission " + std::to_string(i));
        EXPECT_FALSE(m.courses[i]->activeSelf()) << "courses wait for their mission";
        EXPECT_EQ(TagUnder(m.positions[i]->position()), "Asphalt") << "start of mission " << i;
        const auto& gates = m.checkpoints[i];
        ASSERT_GE(gates.size(), 3u);
        ASSERT_EQ(m.courses[i]->transform()->childCount(), static_cast<int>(gates.size()));
        for (size_t k = 0; k < gates.size(); ++k) {
            EXPECT_EQ(gates[k]->name, "Checkpoint " + std::to_string(k));
            EXPECT_EQ(m.courses[i]->transform()->GetChild(static_cast<int>(k)), gates[k]->transform());
            auto* trigger = gates[k]->GetComponent<BoxCollider>();
            ASSERT_NE(trigger, nullptr);
            EXPECT_TRUE(trigger->isTrigger);
            EXPECT_EQ(TagUnder(gates[k]->transform()->position()), "Asphalt") << i << "/" << k;
        }
        // The start faces along the route's first stretch, toward its first crossing.
        const auto& route = MissionRoutes()[i];
        const Vector3 toFirst = NodePosition(route[1].first, route[1].second) - m.positions[i]->position();
        EXPECT_GT(Vector3::Dot(toFirst.normalized(), m.positions[i]->forward()), 0.95f) << i;
        // The gates are spread along the route: each in its own stretch, the finish in the last crossing.
        const Vector3 last = NodePosition(route.back().first, route.back().second);
        EXPECT_LT(Vector3::Distance(gates.back()->transform()->position(), last), 0.01f) << i;
        EXPECT_EQ(static_cast<int>(gates.size()), MissionCourses()[i].gates) << i;
    }
    // Later missions are longer.
    EXPECT_GT(m.checkpoints.back().size(), m.checkpoints.front().size());
}

TEST_F(TownMapTest, WaypointLoopsAreClosedAndStayOnAsphalt) {
    const TrafficLayout& t = map.traffic;
    ASSERT_NE(t.pathVehicleLeft, nullptr);
    ASSERT_NE(t.pathVehicleMiddle, nullptr);
    ASSERT_NE(t.pathVehicleRight, nullptr);
    // The lane tags belong to the markers on the player's car, never to the map.
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleLeft"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleMiddle"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleRight"), nullptr);
    ASSERT_GE(t.loops.size(), 6u);
    for (Transform* loop : t.loops) {
        const int n = loop->childCount();
        ASSERT_GE(n, 8) << loop->gameObject()->name;
        for (int i = 0; i < n; ++i) {
            const Vector3 a = loop->GetChild(i)->position();
            const Vector3 b = loop->GetChild((i + 1) % n)->position();  // the last leads to the first
            EXPECT_EQ(loop->GetChild(i)->gameObject()->name, "Waypoint " + std::to_string(i));
            EXPECT_LE(Vector3::Distance(a, b), 20.0f) << loop->gameObject()->name << " " << i;
            EXPECT_GT(Vector3::Distance(a, b), 0.8f) << loop->gameObject()->name << " " << i;
            // Both the point and the way to the next one are on the road.
            EXPECT_EQ(TagUnder(a), "Asphalt") << loop->gameObject()->name << " " << i;
            EXPECT_EQ(TagUnder((a + b) * 0.5f), "Asphalt") << loop->gameObject()->name << " " << i;
        }
    }
    // Left runs against Right on the same circuit: both start at its south-west corner, Right heading
    // north up the west side, Left arriving there southbound on its last leg.
    const Transform* right = t.pathVehicleRight;
    const Transform* left = t.pathVehicleLeft;
    const Vector3 r0 = right->GetChild(0)->position(), r1 = right->GetChild(1)->position();
    const Vector3 lLast = left->GetChild(left->childCount() - 1)->position(), l0 = left->GetChild(0)->position();
    EXPECT_LT(Vector3::Dot((r1 - r0).normalized(), (l0 - lLast).normalized()), -0.99f);
    EXPECT_LT(Vector3::Distance(r0, l0), 12.0f);
}

TEST_F(TownMapTest, SpawnIsClearForACar) {
    // A car-sized box resting on the spawn (2.2 m wide, 1.8 m high, 4.8 m long, clear of the road).
    const Vector3 s = map.spawnPoint->position();
    const Bounds car = Bounds::FromMinMax(s + Vector3{-1.1f, 0.05f, -2.4f}, s + Vector3{1.1f, 1.85f, 2.4f});
    int checked = 0;
    for (BoxCollider* box : map.root->gameObject()->GetComponentsInChildren<BoxCollider>(true)) {
        if (!box->gameObject()->activeInHierarchy()) continue;
        const Bounds local(box->center, box->size);
        const Bounds world = local.Transformed(box->transform()->localToWorldMatrix());
        EXPECT_FALSE(world.Intersects(car)) << box->gameObject()->name;
        ++checked;
    }
    for (MeshCollider* mesh : map.root->gameObject()->GetComponentsInChildren<MeshCollider>(true)) {
        Bounds world(mesh->transform()->TransformPoint(mesh->sharedMesh()->vertices.front()), Vector3::zero());
        for (Vector3 v : mesh->sharedMesh()->vertices) world.Encapsulate(mesh->transform()->TransformPoint(v));
        EXPECT_FALSE(world.Intersects(car)) << mesh->gameObject()->name;
        ++checked;
    }
    EXPECT_GT(checked, 500);
    // And the four wheels stand on asphalt at y = 0.
    for (Vector3 wheel : {Vector3{-0.8f, 0, -1.3f}, Vector3{0.8f, 0, -1.3f}, Vector3{-0.8f, 0, 1.3f}, Vector3{0.8f, 0, 1.3f}}) {
        RaycastHit hit;
        ASSERT_TRUE(Ground(s + wheel, hit));
        EXPECT_EQ(hit.collider->gameObject()->tag, "Asphalt");
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    }
}

TEST_F(TownMapTest, FenceHoldsTheCarInOnEverySide) {
    const Vector3 dirs[] = {Vector3::forward(), Vector3::back(), Vector3::left(), Vector3::right()};
    for (Vector3 d : dirs)
        for (float across : {-250.0f, 0.0f, 250.0f}) {
            const Vector3 side{d.z, 0, -d.x};
            const Vector3 from = d * (kFenceLine - 12.0f) + side * across + Vector3{0, 0.8f, 0};
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(from, d, hit, 20.0f)) << across;
            EXPECT_LE(Vector3::Dot(hit.point, d), kFenceLine + 0.5f);
        }
}

}  // namespace
