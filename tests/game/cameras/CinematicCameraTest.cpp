// The action, cinematic and photo rigs: where the action camera waits on open ground and in front
// of a wall, its zoom with distance, the cinematic rig filming the car's front, the photo rig's
// viewpoints, and the burnout spin holding both rigs' turning.
#include <gtest/gtest.h>

#include "../driving/DrivingTestSupport.h"
#include "game/cameras/CinematicCamera.h"
#include "vorin/core/Mathf.h"
#include "vorin/physics/BoxCollider.h"
#include "vorin/render/Camera.h"

namespace dravenna {
namespace {

using namespace vorin;

class CinematicCameraTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"cinematic-camera"};
    MainManager* m = nullptr;
    testing::StandInCar car;

    void SetUp() override {
        DrivingTest::SetUp();
        World::ConstructionScope scope;
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
        car = testing::AddStandInCar(*m);
        car.root->transform()->SetPosition({0.0f, 0.5f, 0.0f});
        // The car's own collider: the ray starts inside it and must look through it.
        car.root->AddComponent<BoxCollider>()->size = {1.8f, 1.2f, 4.2f};
    }
    CinematicCamera* Action() {
        GameObject* go = GameObject::Create("Action Camera");
        go->AddComponent<Camera>();
        auto* c = go->AddComponent<CinematicCamera>();
        c->mainManager = m;
        return c;
    }
};

TEST_F(CinematicCameraTest, ActionCameraWaitsAheadOnOpenGroundAndMovesOnWhenLeftBehind) {
    for (int run = 0; run < 12; ++run) {
        CinematicCamera* action = Action();
        Frames(1);
        // Placed 45 m out within 15 degrees of the heading and up to 5 m up, then 5 m toward the car.
        const Vector3 at = action->transform()->position();
        const Vector3 flat{at.x, 0.0f, at.z};
        const float heading = Vector3::Angle(Vector3::forward(), flat);
        EXPECT_LE(heading, 15.5f);
        EXPECT_NEAR(flat.magnitude(), 40.0f, 0.6f) << at.x << " " << at.y << " " << at.z;
        EXPECT_GE(at.y, 0.5f - 0.5f);
        EXPECT_LE(at.y, 0.5f + 5.0f);
        Destroy(action->gameObject());
    }
    CinematicCamera* action = Action();
    Frames(1);
    const Vector3 first = action->transform()->position();
    // The car drives on past the camera; once 50 m away it waits ahead again. At z = 85 the car is
    // within 48 m of any place the camera may have picked (40 m out, up to 15 degrees aside and 5 m
    // up); at z = 95 it is beyond 54 m of all of them, whatever the random spread chose.
    car.root->transform()->SetPosition({0.0f, 0.5f, 85.0f});
    Frames(1);
    EXPECT_EQ(action->transform()->position(), first);
    car.root->transform()->SetPosition({0.0f, 0.5f, 95.0f});
    Frames(1);
    EXPECT_GT(action->transform()->position().z, 95.0f + 30.0f);
}

TEST_F(CinematicCameraTest, ActionCameraStandsOnAWallInItsWayAndZoomsWithDistance) {
    GameObject* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({0.0f, 2.0f, 20.5f});
    wall->AddComponent<BoxCollider>()->size = {60.0f, 6.0f, 1.0f};
    GameObject* trigger = GameObject::Create("Zone");
    trigger->transform()->SetPosition({0.0f, 1.0f, 10.0f});
    auto* zone = trigger->AddComponent<BoxCollider>();
    zone->size = {60.0f, 6.0f, 1.0f};
    zone->isTrigger = true;  // looked through
    Frames(1);
    CinematicCamera* action = Action();
    Frames(1);
    // The hit point on the wall's face at z = 20, then 5 m back toward the car.
    const Vector3 at = action->transform()->position();
    EXPECT_NEAR(Vector3::Distance(at, car.root->transform()->position()), 15.0f, 0.8f);
    EXPECT_LT(at.z, 20.0f - 4.0f);

    Camera* cam = action->GetComponent<Camera>();
    struct Case {
        float distance;  // m from the camera to the car
        float fov;
    };
    // Within a tenth of the range the base is 60; beyond it the far limit (60) again; 1.5 x the
    // share of the range pulls toward 20, all the way from 33.3 m on.
    for (const Case c : {Case{0.0f, 60.0f}, Case{4.0f, 55.2f}, Case{20.0f, 36.0f}, Case{50.0f, 20.0f}}) {
        action->currentDistance = c.distance;
        action->UpdateFieldOfView();
        EXPECT_NEAR(cam->fieldOfView, c.fov, 1e-3f) << c.distance;
    }
}

TEST_F(CinematicCameraTest, CinematicRigFilmsTheFrontAndHoldsStillInABurnout) {
    GameObject* rig = GameObject::Create("Cinematic Camera");
    GameObject* holder = GameObject::Create("Holder", rig->transform());
    holder->transform()->SetLocalPosition({0.0f, 1.2f, 0.0f});
    GameObject* go = GameObject::Create("Camera", holder->transform());
    Camera* cam = go->AddComponent<Camera>();
    cam->fieldOfView = 60.0f;
    auto* cinematic = rig->AddComponent<CinematicCamera>();
    cinematic->mainManager = m;
    cinematic->enableActionMode = false;
    cinematic->cameraTransform = go->transform();
    car.root->transform()->SetRotation(Quaternion::Euler(0.0f, 30.0f, 0.0f));
    Seconds(4.0f);
    const Vector3 carPos = car.root->transform()->position();
    const Vector3 rigPos = rig->transform()->position();
    EXPECT_NEAR(Vector3::Distance(rigPos, carPos), 10.0f, 0.01f);
    // In front of the car, looking back at it.
    EXPECT_GT(Vector3::Dot((rigPos - carPos).normalized(), car.root->transform()->forward()), 0.99f);
    EXPECT_GT(Vector3::Dot(rig->transform()->forward(), (carPos - rigPos).normalized()), 0.99f);
    EXPECT_NEAR(cam->fieldOfView, 40.0f, 0.01f);

    car.car->spinNeutral = true;
    const float yaw = rig->transform()->eulerAngles().y;
    car.root->transform()->SetRotation(Quaternion::Euler(0.0f, 120.0f, 0.0f));
    car.root->transform()->SetPosition(carPos + Vector3{3.0f, 0.0f, 0.0f});
    Seconds(1.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(rig->transform()->eulerAngles().y, yaw), 0.0f, 0.01f);
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), car.root->transform()->position()), 10.0f, 0.01f);
}

TEST_F(CinematicCameraTest, PhotoRigRidesWithTheCarAtItsViewpoints) {
    GameObject* rig = GameObject::Create("Photo Camera");
    GameObject* go = GameObject::Create("Camera", rig->transform());
    go->transform()->SetLocalPosition({7.0f, 7.0f, 7.0f});
    go->AddComponent<Camera>();
    auto* photo = rig->AddComponent<CinematicCamera>();
    photo->mainManager = m;
    photo->enableActionMode = photo->enableCinematicMode = false;
    photo->enablePhotoMode = true;
    photo->cameraTransform = go->transform();
    photo->positionSwitchInterval = 1.0f;
    photo->photoTimer = 1.0f;
    // No viewpoints: the camera stays where it is.
    Seconds(2.5f);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(7.0f, 7.0f, 7.0f));

    // One viewpoint: it never moves relative to the car, however the car drives and turns.
    photo->predefinedPositions = {{2.5f, 0.6f, 3.5f}};
    photo->predefinedRotations = {{5.0f, 210.0f, 0.0f}};
    Seconds(1.1f);
    for (int i = 0; i < 5; ++i) {
        car.root->transform()->SetPositionAndRotation({3.0f * i, 0.5f, 10.0f * i}, Quaternion::Euler(0.0f, 40.0f * i, 0.0f));
        Seconds(0.7f);
        const Vector3 local = car.root->transform()->InverseTransformPoint(go->transform()->position());
        EXPECT_NEAR(Vector3::Distance(local, {2.5f, 0.6f, 3.5f}), 0.0f, 1e-3f);
        const Quaternion relative = Quaternion::Inverse(car.root->transform()->rotation()) * go->transform()->rotation();
        EXPECT_NEAR(Quaternion::Angle(relative, Quaternion::Euler(5.0f, 210.0f, 0.0f)), 0.0f, 0.05f);
    }
    // In a burnout spin the rig follows the car's position but not its turning.
    car.car->spinNeutral = true;
    const Quaternion held = rig->transform()->rotation();
    car.root->transform()->SetPositionAndRotation({-5.0f, 0.5f, 2.0f}, Quaternion::Euler(0.0f, 170.0f, 0.0f));
    Frames(3);
    EXPECT_EQ(rig->transform()->position(), car.root->transform()->position());
    EXPECT_NEAR(Quaternion::Angle(rig->transform()->rotation(), held), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace dravenna
