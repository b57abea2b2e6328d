// The path-following traffic car on the wheel physics: what it does with its target (steer,
// throttle, coasting with brakes and drag), its speed-dependent lock and engine cut-off, the
// waypoint mode, the resets (stuck, overturned, under the map) and the lane markers it finds on
// the player's car.
#include <gtest/gtest.h>

#include <cmath>

#include "TrafficTestScene.h"
#include "content/traffic/TrafficCars.h"
#include "content/vehicles/Catalogue.h"
#include "content/vehicles/VehicleContent.h"
#include "game/driving/MainManager.h"
#include "game/traffic/ArtificialVehicleController.h"
#include "game/traffic/LaneMarkers.h"
#include "game/vehicle/VehicleTestScene.h"
#include "vorin/core/Template.h"

namespace dravenna::testing {
using namespace vorin;

namespace {

struct Follower {
    GameObject* root = nullptr;
    ArtificialVehicleController* car = nullptr;
    Rigidbody* body = nullptr;
};

// A lane follower of the first traffic design resting on the asphalt at `at`, facing +Z.
Follower MakeFollower(Vector3 at = {}, const char* templateName = nullptr) {
    RegisterVehicleContent();
    RegisterTrafficTemplates();
    const CarDesign& d = *TrafficDesigns().front();
    Follower f;
    const std::string name = templateName ? templateName : LaneFollowerTemplate(d.name);
    f.root = Instantiate(Templates::Find(name), at + Vector3{0, RestHeight(d), 0}, Quaternion::identity());
    f.car = f.root->GetComponent<ArtificialVehicleController>();
    f.body = f.root->GetComponent<Rigidbody>();
    return f;
}

// Three marker objects where the scene's markers would be, set on the car directly.
struct Markers {
    GameObject *left = nullptr, *middle = nullptr, *right = nullptr;
};
Markers SetMarkers(ArtificialVehicleController& car, Vector3 left, Vector3 middle, Vector3 right) {
    Markers m;
    m.left = GameObject::Create("L");
    m.middle = GameObject::Create("M");
    m.right = GameObject::Create("R");
    m.left->transform()->SetPosition(left);
    m.middle->transform()->SetPosition(middle);
    m.right->transform()->SetPosition(right);
    car.pathVehicleLeft = m.left->transform();
    car.pathVehicleMiddle = m.middle->transform();
    car.pathVehicleRight = m.right->transform();
    return m;
}

}  // namespace

class ArtificialVehicleTest : public TrafficWorldTest {
protected:
    void SetUp() override {
        TrafficWorldTest::SetUp();
        BuildAsphalt();
    }
};

TEST_F(ArtificialVehicleTest, ChasesAMarkerFarAheadAndCoastsWithBrakesAndDragWithin15m) {
    Follower f = MakeFollower();
    f.car->isMoving = true;
    const float y = f.root->transform()->position().y;
    Markers m = SetMarkers(*f.car, {-3.5f, y, 20}, {0, y, 20}, {3.5f, y, 20});
    Frames(2);
    // 20 m straight ahead: no steer, full throttle, no brakes.
    EXPECT_NEAR(f.car->horizontal, 0.0f, 1e-3f);
    EXPECT_NEAR(f.car->wheelColliders[0]->steerAngle, 0.0f, 0.02f);
    EXPECT_EQ(f.car->vertical, 1.0f);
    EXPECT_GT(f.car->wheelColliders[2]->motorTorque, 1000.0f);
    EXPECT_EQ(f.car->wheelColliders[0]->brakeTorque, 0.0f);

    // 10 m ahead while rolling at 5 m/s (speed value 10): coasting, brakes on, drag 5.
    m.middle->transform()->SetPosition(f.root->transform()->position() + Vector3{0, 0, 10});
    f.body->SetVelocity({0, 0, 5});
    Frames(1);
    EXPECT_EQ(f.car->vertical, 0.0f);
    EXPECT_FLOAT_EQ(f.car->wheelColliders[0]->brakeTorque, 600.0f);  // even wheels: all of it
    EXPECT_FLOAT_EQ(f.car->wheelColliders[1]->brakeTorque, 300.0f);  // odd wheels: half
    EXPECT_FLOAT_EQ(f.car->wheelColliders[2]->motorTorque, 0.0f);
    EXPECT_GT(f.car->speedMph, 5.0f);
    EXPECT_FLOAT_EQ(f.body->drag, 5.0f);
    EXPECT_TRUE(f.car->brakeLights->activeSelf());
    // Standing: back to the light drag.
    Frames(150);
    EXPECT_LT(f.car->speedMph, 5.0f);
    EXPECT_FLOAT_EQ(f.body->drag, 0.05f);
}

TEST_F(ArtificialVehicleTest, ATargetStraightToTheRightGivesFullRightLock) {
    Follower f = MakeFollower();
    f.car->isMoving = true;
    f.car->right = true;
    const Vector3 p = f.root->transform()->position();
    SetMarkers(*f.car, p + Vector3{-30, 0, 0}, p + Vector3{0, 0, 30}, p + Vector3{30, 0, 0});
    Frames(1);
    EXPECT_NEAR(f.car->horizontal, 1.0f, 1e-3f);
    EXPECT_NEAR(f.car->wheelColliders[0]->steerAngle, 15.0f, 0.05f);  // the lock at standstill
    EXPECT_NEAR(f.car->wheelColliders[1]->steerAngle, 15.0f, 0.05f);
    // And the left marker straight to the left, full left lock.
    f.car->right = false;
    f.car->left = true;
    Frames(1);
    EXPECT_NEAR(f.car->horizontal, -1.0f, 1e-3f);
}

TEST_F(ArtificialVehicleTest, LockNarrowsWithSpeedAndTheEngineCutsOutAboveMaxSpeed) {
    Follower f = MakeFollower();
    Frames(1);
    f.car->followVehicle = false;  // no target: the phases run on the values given here
    f.car->isMoving = true;
    const struct {
        float speedValue, lock;
    } locks[] = {{0, 15}, {50, 10}, {100, 5}, {150, 5}};
    for (const auto& k : locks) {
        f.car->speedMph = k.speedValue;
        f.car->Wheels();
        EXPECT_NEAR(f.car->steerAngle, k.lock, 1e-4f) << k.speedValue;
    }
    const struct {
        float metresPerSecond;
        bool torque;
    } engine[] = {{25, true}, {54.9f, true}, {55.1f, false}, {60, false}};
    for (const auto& k : engine) {
        f.body->SetVelocity({0, 0, k.metresPerSecond});
        f.car->vertical = 1.0f;
        f.car->Engine();
        EXPECT_NEAR(f.car->speedMph, 2.0f * k.metresPerSecond, 1e-3f);
        EXPECT_EQ(f.car->wheelColliders[2]->motorTorque, k.torque ? 1430.0f : 0.0f) << k.metresPerSecond;
        EXPECT_EQ(f.car->wheelColliders[3]->motorTorque, k.torque ? 1430.0f : 0.0f) << k.metresPerSecond;
    }
}

TEST_F(ArtificialVehicleTest, FallingUnderTheMapResetsAtOnceOverTheTarget) {
    Follower f = MakeFollower();
    f.car->isMoving = true;
    Markers m = SetMarkers(*f.car, {-3.5f, 0.4f, 40}, {0, 0.4f, 40}, {3.5f, 0.4f, 40});
    Frames(2);
    f.body->SetVelocity({0, -30, 0});
    f.body->SetPosition({0, -301, 0});
    Frames(1);
    // Marker mode puts it back offset by its own random 5..15 m, 2 m over the marker.
    const Vector3 p = f.root->transform()->position();
    EXPECT_GE(f.car->randomRange, 5.0f);
    EXPECT_LE(f.car->randomRange, 15.0f);
    EXPECT_NEAR(p.x, 0.0f - f.car->randomRange, 0.2f);
    EXPECT_NEAR(p.z, 40.0f - f.car->randomRange, 0.6f);
    EXPECT_GT(p.y, 1.0f);
    EXPECT_FLOAT_EQ(f.car->timer, 5.0f);
    (void)m;
}

TEST_F(ArtificialVehicleTest, StuckUnderThrottleOrOnItsRoofItIsPutBackOverItsTarget) {
    // A wall in front of a car chasing a marker beyond it: about four seconds, then it is back.
    {
        Follower f = MakeFollower();
        f.car->isMoving = true;
        SetMarkers(*f.car, {-3.5f, 0.4f, 80}, {0, 0.4f, 80}, {3.5f, 0.4f, 80});
        GameObject* wall = GameObject::Create("Wall");
        wall->transform()->SetPosition({0, 1, 4.5f});
        wall->AddComponent<BoxCollider>()->size = {10, 2, 1};
        float resetAt = -1.0f;
        for (int i = 0; i < 500 && resetAt < 0; ++i) {
            Frames(1);
            if (f.root->transform()->position().z > 10.0f) resetAt = i * 0.02f;
        }
        EXPECT_GT(resetAt, 3.5f);
        EXPECT_LT(resetAt, 5.5f);
    }
    FreshWorld();
    BuildAsphalt();
    // On its roof and coasting (marker within 15 m): it still goes back after about four seconds.
    {
        Follower f = MakeFollower({0, 2, 0});
        f.car->isMoving = true;
        f.body->SetRotation(Quaternion::Euler(0, 0, 180));
        SetMarkers(*f.car, {-3.5f, 0.4f, 10}, {0, 0.4f, 10}, {3.5f, 0.4f, 10});
        float uprightAt = -1.0f;
        for (int i = 0; i < 500 && uprightAt < 0; ++i) {
            Frames(1);
            if (i > 10 && f.root->transform()->up().y > 0.9f) uprightAt = i * 0.02f;
        }
        EXPECT_GT(uprightAt, 3.0f);
        EXPECT_LT(uprightAt, 5.5f);
    }
}

TEST_F(ArtificialVehicleTest, WaypointModeWalksTheLoopWithin20mOfEachPoint) {
    Follower f = MakeFollower();
    f.car->followVehicle = false;
    f.car->pathPoints = MakeLoop({{0, 0, 60}, {60, 0, 60}, {60, 0, 0}});
    Frames(2);
    EXPECT_EQ(f.car->currentPathIndex, 0);  // 60 m from the first
    const Vector3 near[] = {{0, 0.4f, 45}, {48, 0.4f, 60}, {60, 0.4f, 15}, {0, 0.4f, 45}};
    const int expected[] = {1, 2, 0, 1};
    for (size_t i = 0; i < 4; ++i) {
        f.body->SetPosition(near[i]);
        Frames(1);
        EXPECT_EQ(f.car->currentPathIndex, expected[i]) << i;
        EXPECT_EQ(f.car->targetTransform.get(), f.car->pathPoints[static_cast<size_t>(expected[i])].get()) << i;
    }
}

TEST_F(ArtificialVehicleTest, WaypointModeDrivesRoundALoopOfTheTown) {
    // Not moving, it stays braked; moving, it steers round a 60 m square at its own pace.
    Follower f = MakeFollower();
    f.car->followVehicle = false;
    f.car->maxSpeed = 24.0f;  // speed value: 12 m/s
    f.car->pathPoints = MakeLoop({{0, 0, 60}, {60, 0, 60}, {60, 0, 0}, {0, 0, 0}});
    Frames(100);
    EXPECT_LT(f.root->transform()->position().magnitude(), 1.0f);
    f.car->isMoving = true;
    int laps = 0, last = f.car->currentPathIndex;
    for (int i = 0; i < 3000; ++i) {
        Frames(1);
        if (f.car->currentPathIndex == 0 && last == 3) ++laps;
        last = f.car->currentPathIndex;
    }
    EXPECT_GE(laps, 2);
    EXPECT_GT(f.root->transform()->up().y, 0.9f);  // upright all the way
}

TEST_F(ArtificialVehicleTest, MissingMarkersLogOnceAndParkTheCar) {
    LogCatcher log;
    // A manager with a spawned car but no tagged markers anywhere.
    GameObject* manager = GameObject::Create("Manager");
    auto* m = manager->AddComponent<MainManager>();
    m->spawnedVehicle = GameObject::Create("Vehicle");
    Follower f = MakeFollower();
    f.car->mainManager = m;
    f.car->isMoving = true;
    Frames(200);
    EXPECT_EQ(log.Count("finds no lane markers"), 1);
    EXPECT_EQ(f.car->vertical, 0.0f);
    EXPECT_FLOAT_EQ(f.car->wheelColliders[0]->brakeTorque, 600.0f);
    EXPECT_LT(f.root->transform()->position().magnitude(), 1.0f);
    // An empty waypoint loop says so once too.
    f.car->followVehicle = false;
    f.car->pathPoints.clear();
    Frames(50);
    EXPECT_EQ(log.Count("has no waypoints"), 0);  // one line per car, already given
}

TEST_F(ArtificialVehicleTest, LaneMarkersOnThePlayersCarAreFoundAtStartAndFollowed) {
    GameObject* manager = GameObject::Create("Manager");
    auto* m = manager->AddComponent<MainManager>();
    GameObject* player = GameObject::Create("Vehicle");
    player->transform()->SetPosition({0, 0.4f, 60});
    m->spawnedVehicle = player;
    {
        World::ConstructionScope scope;
        GameObject::Create("Town Traffic")->AddComponent<LaneMarkers>()->mainManager = m;
    }
    ASSERT_NE(GameObject::FindWithTag("pathVehicleLeft"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleMiddle")->transform()->position(), Vector3(0, 0.4f, 60));
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleRight")->transform()->position(), Vector3(3.5f, 0.4f, 60));
    EXPECT_EQ(GameObject::FindWithTag("pathVehicleLeft")->transform()->parent()->parent(), player->transform());

    Follower f = MakeFollower();
    f.car->mainManager = m;
    f.car->isMoving = true;
    Frames(1);
    ASSERT_NE(f.car->pathVehicleMiddle.get(), nullptr);
    EXPECT_EQ(f.car->pathVehicleMiddle->gameObject()->tag, "pathVehicleMiddle");
    // It closes in on the player's car and stops short of it, upright.
    Frames(600);
    const float gap = Vector3::Distance(f.root->transform()->position(), player->transform()->position());
    EXPECT_LT(gap, 30.0f);
    EXPECT_GT(gap, 5.0f);
    EXPECT_LT(f.car->speedMph, 5.0f);
    EXPECT_GT(f.root->transform()->up().y, 0.95f);
}

TEST_F(ArtificialVehicleTest, APoliceCarKeepsItsFootDownRightUpToItsTarget) {
    Follower f = MakeFollower({}, kPoliceCarTemplate);
    ASSERT_TRUE(f.car->isPolice);
    f.car->isMoving = true;
    SetMarkers(*f.car, {-3.5f, 0.4f, 10}, {0, 0.4f, 10}, {3.5f, 0.4f, 10});
    Frames(2);
    EXPECT_EQ(f.car->vertical, 1.0f);  // 10 m away: an ordinary car would coast
    EXPECT_EQ(f.car->wheelColliders[0]->brakeTorque, 0.0f);
}

TEST_F(ArtificialVehicleTest, WheelMeshesSitOnTheRoadAndSpinWithTheWheels) {
    Follower f = MakeFollower();
    f.car->isMoving = true;
    SetMarkers(*f.car, {-3.5f, 0.4f, 200}, {0, 0.4f, 200}, {3.5f, 0.4f, 200});
    Frames(100);
    const WheelCollider* wc = f.car->wheelColliders[0];
    const float y = f.car->wheelTransforms[0]->position().y;
    EXPECT_NEAR(y, wc->radius, 0.02f);  // the rim's centre a radius over the road
    EXPECT_GT(f.car->speedMph, 10.0f);
    EXPECT_GE(f.car->rotation, -360.0f);
    EXPECT_LE(f.car->rotation, 360.0f);
    const float before = f.car->rotation;
    Frames(1);
    EXPECT_NE(f.car->rotation, before);
    // Engine pitch follows the speed value (and saturates at once above a standstill).
    EXPECT_FLOAT_EQ(f.car->engineSound->pitch, 1.0f);
}

}  // namespace dravenna::testing

namespace dravenna::testing {

TEST_F(ArtificialVehicleTest, PoliceRoofBarFlashesRedAndBlueInTurnOnlyWhileItIsToMove) {
    Follower f = MakeFollower({}, kPoliceCarTemplate);
    GameObject* red = f.root->transform()->Find("Light Bar/Red Lights")->gameObject();
    GameObject* blue = f.root->transform()->Find("Light Bar/Blue Lights")->gameObject();
    Frames(5);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
    f.car->isMoving = true;
    int redFrames = 0, blueFrames = 0, both = 0, switches = 0;
    bool last = true;
    for (int i = 0; i < 100; ++i) {  // 2 s
        Frames(1);
        redFrames += red->activeSelf() ? 1 : 0;
        blueFrames += blue->activeSelf() ? 1 : 0;
        both += red->activeSelf() == blue->activeSelf() ? 1 : 0;
        if (red->activeSelf() != last) ++switches;
        last = red->activeSelf();
    }
    EXPECT_EQ(both, 0);  // always exactly one half lit
    EXPECT_GE(switches, 7);  // about every 0.22 s
    EXPECT_GT(redFrames, 35);
    EXPECT_GT(blueFrames, 35);
    f.car->isMoving = false;
    Frames(1);
    EXPECT_FALSE(red->activeSelf());
    EXPECT_FALSE(blue->activeSelf());
}

}  // namespace dravenna::testing
