// The town's traffic as "Main" builds it: thirty-odd simple cars spread over the roads on their
// waypoint loops, two lane followers and the police car at the spawn, nobody starting inside a
// building or another car, and the loops the simple cars use never sharing a lane one way.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/map/MapLayout.h"
#include "content/map/TownMap.h"
#include "content/traffic/TownTraffic.h"
#include "content/traffic/TrafficCars.h"
#include "content/vehicles/VehicleContent.h"
#include "game/driving/MainManager.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "game/traffic/IntelligenceCarController.h"
#include "game/traffic/IntelligenceVehicleController.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/Transform.h"
#include "vorin/core/World.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/physics/MeshCollider.h"
#include "vorin/physics/Physics.h"
#include "vorin/physics/RaycastHit.h"
#include "vorin/render/Bounds.h"

using namespace vorin;
using namespace dravenna;
using namespace dravenna::townmap;

namespace {

class TownTrafficTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Physics::ResetSettings();
        RegisterVehicleContent();
        World::ConstructionScope scope;
        map = BuildTownMap();
        GameObject* m = GameObject::Create("Manager");
        manager = m->AddComponent<MainManager>();
        traffic = BuildTownTraffic(map, *manager, TrafficPlan{});
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        Physics::ResetSettings();
    }
    TownMap map;
    MainManager* manager = nullptr;
    TownTraffic traffic;
};

// A car-sized box at a traffic car's place (origin over the road), from just over the road up.
Bounds CarBox(const Transform* car) {
    const Vector3 p = car->position();
    const Vector3 f = car->forward(), r = car->right();
    Bounds b(p, Vector3::zero());
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            for (float y : {0.1f, 1.6f}) {
                const Vector3 corner = p + r * (sx * 1.0f) + f * (sz * 2.4f);
                b.Encapsulate({corner.x, y, corner.z});
            }
    return b;
}

}  // namespace

TEST_F(TownTrafficTest, ThirtyOddCarsSpreadOverTheRoadsClearOfBuildingsAndOneAnother) {
    ASSERT_GE(traffic.simpleCars.size(), 30u);
    ASSERT_EQ(traffic.followers.size(), 3u);
    int ray = 0, zone = 0;
    std::set<std::pair<int, int>> cells;  // 100 m squares of the town with traffic in them
    for (GameObject* car : traffic.simpleCars) {
        ray += car->GetComponent<IntelligenceCarController>() ? 1 : 0;
        zone += car->GetComponent<IntelligenceVehicleController>() ? 1 : 0;
        const Vector3 p = car->transform()->position();
        cells.insert({static_cast<int>(std::floor(p.x / 100.0f)), static_cast<int>(std::floor(p.z / 100.0f))});
        // On asphalt, at the ride height (looked at from under the car's own body).
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({p.x, 0.2f, p.z}, Vector3::down(), hit, 10.0f, Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction::Ignore));
        EXPECT_EQ(hit.collider->gameObject()->tag, "Asphalt") << car->name;
        EXPECT_NEAR(p.y - hit.point.y, kTrafficRideHeight, 0.01f) << car->name;
    }
    EXPECT_GE(ray, 15);
    EXPECT_GE(zone, 15);
    // Spread, not bunched: the cars fill at least half as many 100 m squares as there are cars.
    EXPECT_GE(cells.size(), traffic.simpleCars.size() / 2);

    // No car in another, the followers and the spawn included.
    std::vector<GameObject*> all = traffic.simpleCars;
    all.insert(all.end(), traffic.followers.begin(), traffic.followers.end());
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j)
            EXPECT_FALSE(CarBox(all[i]->transform()).Intersects(CarBox(all[j]->transform())))
                << all[i]->name << " / " << all[j]->name;
        EXPECT_GT(Vector3::Distance(all[i]->transform()->position(), SpawnPosition()), 9.0f) << all[i]->name;
    }
    // No car in a building, a tree, a fence or a ramp: no solid of the town (but the ground) meets it.
    for (GameObject* car : all) {
        const Bounds c = CarBox(car->transform());
        for (BoxCollider* box : map.root->gameObject()->GetComponentsInChildren<BoxCollider>()) {
            if (box->isTrigger) continue;
            const Bounds world = Bounds(box->center, box->size).Transformed(box->transform()->localToWorldMatrix());
            if (world.max().y <= 0.09f) continue;  // road, kerbs and ground under the car
            EXPECT_FALSE(world.Intersects(c)) << car->name << " in " << box->gameObject()->name;
        }
        for (MeshCollider* mesh : map.root->gameObject()->GetComponentsInChildren<MeshCollider>()) {
            Bounds world(mesh->transform()->TransformPoint(mesh->sharedMesh()->vertices.front()), Vector3::zero());
            for (Vector3 v : mesh->sharedMesh()->vertices) world.Encapsulate(mesh->transform()->TransformPoint(v));
            if (world.max().y <= 0.09f) continue;
            EXPECT_FALSE(world.Intersects(c)) << car->name << " in " << mesh->gameObject()->name;
        }
    }
}

TEST_F(TownTrafficTest, SimpleCarsHeadAlongTheirLoopAndTheFollowersChaseTheMarkers) {
    for (GameObject* car : traffic.simpleCars) {
        const auto* c = car->GetComponent<IntelligenceCarController>();
        const auto* v = car->GetComponent<IntelligenceVehicleController>();
        const auto& points = c ? c->Points : v->pathPoints;
        const int index = c ? c->CurrentPoint : v->currentPathIndex;
        ASSERT_GE(points.size(), 8u) << car->name;
        for (const auto& p : points) ASSERT_TRUE(p) << car->name;
        // Facing the waypoint it heads for.
        const Vector3 to = points[static_cast<size_t>(index)]->position() - car->transform()->position();
        EXPECT_GT(Vector3::Dot(to.normalized(), car->transform()->forward()), 0.99f) << car->name;
        EXPECT_TRUE(v ? v->isMoving : true) << car->name;
    }
    int police = 0, left = 0, right = 0;
    for (GameObject* car : traffic.followers) {
        const auto* a = car->GetComponent<ArtificialVehicleController>();
        ASSERT_NE(a, nullptr);
        EXPECT_TRUE(a->followVehicle);
        EXPECT_EQ(a->mainManager.get(), manager);
        police += a->isPolice ? 1 : 0;
        left += a->left ? 1 : 0;
        right += a->right ? 1 : 0;
    }
    EXPECT_EQ(police, 1);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

TEST_F(TownTrafficTest, LoopsInUseNeverShareALaneInTheSameDirection) {
    // Cars at one pace on two loops that shared a lane would drive through one another there.
    // Sample each loop every 2 m along its legs; no two loops may pass the same 2 m cell heading
    // the same way.
    std::set<int> used;
    for (GameObject* car : traffic.simpleCars) {
        const auto* c = car->GetComponent<IntelligenceCarController>();
        const auto* v = car->GetComponent<IntelligenceVehicleController>();
        const Transform* loop = (c ? c->Points : v->pathPoints).front()->parent();
        used.insert(loop->GetInstanceID());
    }
    EXPECT_GE(used.size(), 4u);
    std::map<std::tuple<int, int, int>, int> owner;
    for (Transform* loopRoot : traffic.root->transform()->Find("Loops")->children()) {
        const int n = loopRoot->childCount();
        for (int i = 0; i < n; ++i) {
            const Vector3 a = loopRoot->GetChild(i)->position(), b = loopRoot->GetChild((i + 1) % n)->position();
            const Vector3 d = (b - a).normalized();
            const int heading = static_cast<int>(std::lround(std::atan2(d.x, d.z) / 1.5707963f)) & 3;
            for (float s = 0.0f; s < Vector3::Distance(a, b); s += 2.0f) {
                const Vector3 p = a + d * s;
                const auto key = std::make_tuple(static_cast<int>(std::floor(p.x / 2)), static_cast<int>(std::floor(p.z / 2)), heading);
                auto [it, fresh] = owner.try_emplace(key, loopRoot->GetInstanceID());
                EXPECT_TRUE(fresh || it->second == loopRoot->GetInstanceID())
                    << loopRoot->gameObject()->name << " at " << p.x << ", " << p.z;
            }
        }
    }
}
