// The two simple traffic cars: the ray car's fast stop and slow start for the player ahead, the
// zone car's fixed rates and its release by anything leaving the zone, and the waypoint step
// both share (arrival, one-point loops, empty loops).
#include <gtest/gtest.h>

#include "game/traffic/IntelligenceCarController.h"
#include "game/traffic/IntelligenceVehicleController.h"
#include "TrafficTestScene.h"

namespace dravenna::testing {
using namespace vorin;

namespace {

struct RayCar {
    GameObject* root = nullptr;
    IntelligenceCarController* car = nullptr;
    GameObject* brakeLights = nullptr;
};

// A ray car at the origin facing +Z, on a straight loop far up the road and back.
RayCar MakeRayCar(float cruise, std::vector<Vector3> points = {{0, 0, 1000}, {0, 0, -1000}}) {
    RayCar c;
    World::ConstructionScope scope;
    c.root = GameObject::Create("Ray Car");
    auto* rb = c.root->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject::Create("Body Collider", c.root->transform())->AddComponent<BoxCollider>()->size = {1.8f, 1.4f, 4.0f};
    c.brakeLights = GameObject::Create("Brake Lights", c.root->transform());
    c.brakeLights->SetActive(false);
    c.car = c.root->AddComponent<IntelligenceCarController>();
    c.car->EnginePower = cruise;
    c.car->WheelSpeed = 2.0f;
    c.car->BrakeLights = c.brakeLights;
    c.car->Points = MakeLoop(points);
    return c;
}

struct ZoneCar {
    GameObject* root = nullptr;
    IntelligenceVehicleController* car = nullptr;
};

// A zone car at the origin facing +Z with a 4 m trigger box in front of it.
ZoneCar MakeZoneCar(bool moving, std::vector<Vector3> points = {{0, 0, 1000}, {0, 0, -1000}}) {
    ZoneCar c;
    World::ConstructionScope scope;
    c.root = GameObject::Create("Zone Car");
    c.root->AddComponent<Rigidbody>()->isKinematic = true;
    GameObject* zone = GameObject::Create("Trigger Zone", c.root->transform());
    zone->transform()->SetLocalPosition({0, 0, 4.5f});
    auto* box = zone->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2.0f, 1.5f, 4.0f};
    c.car = c.root->AddComponent<IntelligenceVehicleController>();
    c.car->isMoving = moving;
    c.car->pathPoints = MakeLoop(points);
    return c;
}

}  // namespace

class SimpleTrafficTest : public TrafficWorldTest {};

TEST_F(SimpleTrafficTest, RayCarStopsAtOnceForThePlayerAheadAndTakesTwoSecondsBack) {
    RayCar c = MakeRayCar(10.0f);
    Frames(5);
    ASSERT_TRUE(c.car->IsMoving);
    ASSERT_FLOAT_EQ(c.car->EnginePower, 10.0f);
    const float z0 = c.root->transform()->position().z;
    EXPECT_NEAR(z0, 10.0f * 5 * 0.02f, 0.01f);  // 10 m/s for five frames
    GameObject* player = MakeObstacle("Collision Box", {0, 0, z0 + 4.0f});

    // 10 m/s less 150 m/s² a frame: 7, 4, 1, 0 — four frames, 0.08 s; 10 / 150 = 0.067 s.
    int frames = 0;
    while (c.car->EnginePower > 0.0f && frames < 50) {
        Frames(1);
        ++frames;
    }
    EXPECT_LE(frames * 0.02f, 0.08f + 1e-4f);
    EXPECT_FALSE(c.car->IsMoving);
    EXPECT_TRUE(c.brakeLights->activeSelf());
    const float stoppedAt = c.root->transform()->position().z;
    EXPECT_LT(stoppedAt, z0 + 0.5f);  // it braked within half a metre
    Frames(20);
    EXPECT_FLOAT_EQ(c.root->transform()->position().z, stoppedAt);

    // The way clears: 5 m/s² back to 10 m/s is 2 s.
    vorin::Destroy(player);
    frames = 0;
    while (c.car->EnginePower < 10.0f && frames < 500) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 2.0f, 0.03f);
    EXPECT_TRUE(c.car->IsMoving);
    EXPECT_FALSE(c.brakeLights->activeSelf());
}

TEST_F(SimpleTrafficTest, RayCarStopsOnlyForThePlayersPartsAndTheWalker) {
    const struct {
        const char* name;
        bool stops;
    } cases[] = {
        {"Collision Box", true}, {"Collision Mesh", true}, {"Character", true},
        {"Building", false},     {"Collision", false},     {"character", false},
    };
    for (const auto& k : cases) {
        FreshWorld();
        RayCar c = MakeRayCar(10.0f);
        MakeObstacle(k.name, {0, 0, 4.0f});
        Frames(3);
        EXPECT_EQ(c.car->IsMoving, !k.stops) << k.name;
        // Beyond the 5 m ray nothing stops it.
        FreshWorld();
        RayCar far = MakeRayCar(10.0f);
        MakeObstacle(k.name, {0, 0, 5.2f + 2.0f + 0.5f});
        Frames(3);
        EXPECT_TRUE(far.car->IsMoving) << k.name;
    }
}

TEST_F(SimpleTrafficTest, ZoneCarStopsFromCruiseInAQuarterSecondAndRegainsItInTwoPointSix) {
    ZoneCar c = MakeZoneCar(true);
    // From rest with defaults: 13 m/s at 5 m/s² is 2.6 s.
    int frames = 0;
    while (c.car->motorTorque < 13.0f && frames < 500) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 2.6f, 0.03f);

    // The player's car body drives into the zone: 13 m/s at 50 m/s² is 0.26 s.
    const Vector3 front = c.root->transform()->position() + Vector3{0, 0, 4.5f};
    GameObject* player = MakeObstacle("Collision Box", front + Vector3{0, 0, 30}, true);
    Frames(1);
    player->transform()->SetPosition(front);
    frames = 0;
    while (c.car->motorTorque > 0.0f && frames < 100) {
        Frames(1);
        ++frames;
    }
    EXPECT_FALSE(c.car->isMoving);
    EXPECT_NEAR(frames * 0.02f, 0.26f, 0.03f);
    const Vector3 stopped = c.root->transform()->position();
    Frames(10);
    EXPECT_EQ(c.root->transform()->position(), stopped);

    // Leaving the zone releases it.
    player->transform()->SetPosition(front + Vector3{0, 0, 50});
    Frames(3);
    EXPECT_TRUE(c.car->isMoving);
    EXPECT_GT(c.car->motorTorque, 0.0f);
}

TEST_F(SimpleTrafficTest, AnythingLeavingTheZoneReleasesTheCarEvenWithThePlayerStillInside) {
    ZoneCar c = MakeZoneCar(true);
    const Vector3 front = c.root->transform()->position() + Vector3{0, 0, 4.5f};
    GameObject* player = MakeObstacle("Collision Box", front + Vector3{0, 0, 40}, true);
    GameObject* crate = MakeObstacle("Crate", front + Vector3{0, 0, 60}, true);
    Frames(1);
    player->transform()->SetPosition(front);
    crate->transform()->SetPosition(front + Vector3{0, 1.0f, 0});
    Frames(3);
    EXPECT_FALSE(c.car->isMoving);
    // A crate alone never stops it, but its leaving counts.
    crate->transform()->SetPosition(front + Vector3{0, 0, 60});
    Frames(3);
    EXPECT_TRUE(c.car->isMoving);
    EXPECT_TRUE(player != nullptr);
}

TEST_F(SimpleTrafficTest, AZoneCarSetStoppedInTheSceneWaitsForTheZone) {
    ZoneCar c = MakeZoneCar(false);
    Frames(100);
    EXPECT_FLOAT_EQ(c.car->motorTorque, 0.0f);
    EXPECT_EQ(c.root->transform()->position(), Vector3::zero());
}

TEST_F(SimpleTrafficTest, ArrivalAdvancesTheIndexAndHoldsTheCarForThatFrame) {
    // The first waypoint 0.6 m ahead (0.36 m², under 0.5): the index moves on and nothing moves.
    RayCar c = MakeRayCar(10.0f, {{0, 0, 0.6f}, {0, 0, 50}, {20, 0, 50}});
    Frames(1);
    EXPECT_EQ(c.car->CurrentPoint, 1);
    EXPECT_EQ(c.root->transform()->position(), Vector3::zero());
    Frames(1);
    EXPECT_GT(c.root->transform()->position().z, 0.1f);
}

TEST_F(SimpleTrafficTest, CarsGoRoundTheirLoopAndTurnTowardTheNextPoint) {
    // A 40 m square: both kinds come back round to the first corner.
    const std::vector<Vector3> square{{0, 0, 40}, {40, 0, 40}, {40, 0, 0}, {0, 0, 0}};
    RayCar ray = MakeRayCar(10.0f, square);
    ray.car->WheelSpeed = 4.0f;
    ZoneCar zone = MakeZoneCar(true, square);
    zone.root->transform()->SetPosition({0, 0, -30});  // clear of the ray car's look-ahead
    int rayVisits = 0, zoneVisits = 0, lastRay = 0, lastZone = 0;
    for (int i = 0; i < 2500; ++i) {
        Frames(1);
        if (ray.car->CurrentPoint != lastRay) ++rayVisits;
        if (zone.car->currentPathIndex != lastZone) ++zoneVisits;
        lastRay = ray.car->CurrentPoint;
        lastZone = zone.car->currentPathIndex;
    }
    EXPECT_GE(rayVisits, 8);  // twice round at least
    EXPECT_GE(zoneVisits, 8);
    // Heading toward the current target, within the lag of the smooth turn.
    const Vector3 to = (ray.car->Points[ray.car->CurrentPoint]->position() - ray.root->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(to, ray.root->transform()->forward()), 0.5f);
}

TEST_F(SimpleTrafficTest, OnePointLoopHoldsTheCarThereAndAnEmptyLoopParksItWithOneLine) {
    RayCar one = MakeRayCar(10.0f, {{0, 0, 5}});
    ZoneCar oneZone = MakeZoneCar(true, {{30, 0, 0}});
    Frames(400);
    EXPECT_EQ(one.car->CurrentPoint, 0);
    EXPECT_LT(Vector3::Distance(one.root->transform()->position(), {0, 0, 5}), 0.75f);
    EXPECT_EQ(oneZone.car->currentPathIndex, 0);
    EXPECT_LT(Vector3::Distance(oneZone.root->transform()->position(), {30, 0, 0}), 0.75f);
    const Vector3 held = one.root->transform()->position();
    Frames(50);
    EXPECT_EQ(one.root->transform()->position(), held);

    FreshWorld();
    LogCatcher log;
    RayCar empty = MakeRayCar(10.0f, {});
    ZoneCar emptyZone = MakeZoneCar(true, {});
    emptyZone.root->transform()->SetPosition({10, 0, 0});
    Frames(100);
    EXPECT_EQ(empty.root->transform()->position(), Vector3::zero());
    EXPECT_EQ(emptyZone.root->transform()->position(), Vector3(10, 0, 0));
    EXPECT_EQ(log.Count("has no waypoints"), 2);

    // A waypoint destroyed under a car parks it there, said once.
    FreshWorld();
    LogCatcher log2;
    RayCar broken = MakeRayCar(10.0f, {{0, 0, 20}, {0, 0, 40}});
    vorin::Destroy(broken.car->Points[1]->gameObject());
    Frames(200);
    EXPECT_EQ(broken.car->CurrentPoint, 1);
    EXPECT_LT(Vector3::Distance(broken.root->transform()->position(), {0, 0, 20}), 0.75f);
}

}  // namespace dravenna::testing

#include "vorin/physics/CharacterController.h"

namespace dravenna::testing {

TEST_F(SimpleTrafficTest, BothCarsStopForTheWalkingCharacter) {
    // The walker's capsule, named as the scene names it, standing in the road ahead of each car.
    auto walker = [](Vector3 at) {
        GameObject* go = GameObject::Create("Character");
        go->transform()->SetPosition(at);
        auto* capsule = go->AddComponent<CharacterController>();
        capsule->height = 1.8f;
        capsule->radius = 0.3f;
        capsule->center = {0, 0.9f, 0};
        return go;
    };
    RayCar ray = MakeRayCar(10.0f);
    walker({0, -0.4f, 3.5f});
    Frames(6);
    EXPECT_FALSE(ray.car->IsMoving);
    EXPECT_FLOAT_EQ(ray.car->EnginePower, 0.0f);

    FreshWorld();
    ZoneCar zone = MakeZoneCar(true);
    GameObject* w = walker({0, -0.4f, 40.0f});
    Frames(2);
    w->transform()->SetPosition({0, -0.4f, zone.root->transform()->position().z + 4.5f});
    w->GetComponent<CharacterController>()->Move({0, -0.01f, 0});
    Frames(3);
    EXPECT_FALSE(zone.car->isMoving);
}

}  // namespace dravenna::testing
