// The chase camera: field of view, distance and swing speed with speed and boost, the zoom
// limits, the swing round while reversing, the frozen swing of a burnout spin and the tilt.
#include <gtest/gtest.h>

#include <cmath>

#include "../driving/DrivingTestSupport.h"
#include "game/cameras/VehicleCamera.h"
#include "vorin/core/Mathf.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"

namespace dravenna {
namespace {

using namespace vorin;

class VehicleCameraTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"vehicle-camera"};
    MainManager* m = nullptr;
    testing::StandInCar car;
    Camera* camera = nullptr;
    VehicleCamera* chase = nullptr;

    void SetUp() override {
        DrivingTest::SetUp();
        Camera::SetHeadlessScreenSize(1920, 1080);
        World::ConstructionScope scope;
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
        m->mobileController = false;
        car = testing::AddStandInCar(*m);
        GameObject* cam = GameObject::Create("Normal Camera");
        cam->transform()->SetPosition({0.0f, 3.0f, -8.0f});
        camera = cam->AddComponent<Camera>();
        chase = cam->AddComponent<VehicleCamera>();
        chase->mainManager = m;
        chase->cameraHeight = 2.4f;
    }
    // Horizontal distance from the follow point to the camera, m.
    float Distance() const {
        Vector3 d = camera->transform()->position() - car.follow->position();
        d.y = 0.0f;
        return d.magnitude();
    }
};

TEST_F(VehicleCameraTest, FieldOfViewDistanceAndSwingFollowSpeedAndBoost) {
    struct Case {
        float speedShare;  // carSpeed / maxSpeed
        bool boost;
        float zoom;
        float fov, distance, smoothing;
    };
    const std::vector<Case> cases = {
        {0.0f, false, 0.0f, 50.0f, 7.0f, 3.0f},   // at rest
        {1.0f, false, 0.0f, 60.0f, 8.0f, 5.0f},   // top speed
        {1.0f, true, 0.0f, 65.0f, 8.0f, 5.0f},    // top speed, boost burning a full second
        {0.0f, true, 0.0f, 50.0f, 7.0f, 3.0f},    // boost at rest widens nothing
        {0.5f, false, 3.0f, 55.0f, 10.5f, 4.0f},  // half speed, zoomed out 3 m
        {1.5f, false, -2.0f, 60.0f, 6.0f, 5.0f},  // past the top speed counts as the top speed
    };
    for (const Case& c : cases) {
        car.car->carSpeed = c.speedShare * car.car->maxSpeed;
        car.car->boostKey = c.boost;
        chase->zoomOffset = c.zoom;
        chase->boostFieldOfView = 0.0f;
        Seconds(1.2f);
        EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3f) << "share " << c.speedShare << " boost " << c.boost;
        EXPECT_NEAR(chase->baseDistance, c.distance, 1e-4f);
        EXPECT_NEAR(Distance(), c.distance, 1e-3f);
        EXPECT_NEAR(chase->rotationSmoothingSpeed, c.smoothing, 1e-4f);
    }
    // The boost opens the view over a second and closes it the same way.
    car.car->boostKey = false;
    Frames(10);
    EXPECT_NEAR(chase->boostFieldOfView, 0.0f, 1e-4f);
}

TEST_F(VehicleCameraTest, MouseWheelZoomStaysWithinItsLimits) {
    for (int i = 0; i < 40; ++i) {
        Input::SimulateScroll(-5.0f);  // wheel toward the player: farther out
        Frames(1);
    }
    EXPECT_FLOAT_EQ(chase->zoomOffset, VehicleCamera::kMaxZoom);
    for (int i = 0; i < 40; ++i) {
        Input::SimulateScroll(5.0f);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(chase->zoomOffset, VehicleCamera::kMinZoom);
    Frames(2);
    EXPECT_NEAR(chase->baseDistance, 7.0f - 5.0f, 1e-4f);
}

TEST_F(VehicleCameraTest, PinchZoomsOnlyWhenBothFingersStartInTheMiddle) {
    m->mobileController = true;
    auto pinch = [&](Vector2 a, Vector2 b, float spread) {
        Input::SimulatePointer(1, a, TouchPhase::Began);
        Input::SimulatePointer(2, b, TouchPhase::Began);
        Frames(1);
        Input::SimulatePointer(1, a - Vector2{spread, 0.0f}, TouchPhase::Moved);
        Input::SimulatePointer(2, b + Vector2{spread, 0.0f}, TouchPhase::Moved);
        Frames(1);
        Input::SimulatePointer(1, a - Vector2{spread, 0.0f}, TouchPhase::Ended);
        Input::SimulatePointer(2, b + Vector2{spread, 0.0f}, TouchPhase::Ended);
        Frames(2);
    };
    pinch({300.0f, 540.0f}, {960.0f, 540.0f}, 30.0f);  // one finger outside the middle half
    EXPECT_FLOAT_EQ(chase->zoomOffset, 0.0f);
    pinch({800.0f, 540.0f}, {1100.0f, 540.0f}, 30.0f);  // spread 60 px: 2 m farther
    EXPECT_NEAR(chase->zoomOffset, 2.0f, 1e-3f);
}

TEST_F(VehicleCameraTest, ReversingSwingsTheCameraRoundToTheFront) {
    Seconds(3.0f);
    EXPECT_LT(camera->transform()->position().z, car.follow->position().z - 6.0f);  // behind the car
    car.car->lastVelocity = -3.0f;  // m/s backwards
    Seconds(3.0f);
    EXPECT_GT(camera->transform()->position().z, car.follow->position().z + 6.0f);  // in front of it
    EXPECT_NEAR(Mathf::DeltaAngle(chase->currentRotationY, 180.0f), 0.0f, 2.0f);
    // Still looking at the car.
    const Vector3 toCar = (car.follow->position() - camera->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(camera->transform()->forward(), toCar), 0.95f);
}

TEST_F(VehicleCameraTest, BurnoutSpinFreezesTheSwingButNotTheHeight) {
    Seconds(3.0f);
    const float yaw = camera->transform()->eulerAngles().y;
    car.car->spinNeutral = true;
    car.root->transform()->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    car.root->transform()->SetPosition({0.0f, 2.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(camera->transform()->eulerAngles().y, yaw), 0.0f, 0.5f);
    EXPECT_NEAR(camera->transform()->position().y, 2.0f + 0.6f + 2.4f, 0.05f);
    car.car->spinNeutral = false;
    Seconds(4.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(camera->transform()->eulerAngles().y, 90.0f), 0.0f, 2.0f);
}

TEST_F(VehicleCameraTest, LateralSpeedTiltsTheCameraGradually) {
    auto* body = car.root->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->SetVelocity({10.0f, 0.0f, 0.0f});  // 10 m/s to the car's right
    Frames(1);
    EXPECT_GT(chase->currentTiltAngle, 0.0f);
    EXPECT_LT(chase->currentTiltAngle, 1.0f);
    for (int i = 0; i < 250; ++i) {
        body->SetVelocity({10.0f, 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_NEAR(chase->currentTiltAngle, 7.0f, 0.01f);  // 2 x 10 clamped to 7
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, camera->transform()->eulerAngles().z), 7.0f, 0.05f);
    chase->enableTiltEffect = false;
    Frames(1);
    EXPECT_EQ(chase->currentTiltAngle, 0.0f);
}

TEST_F(VehicleCameraTest, SwitchingAwayClearsTheOrbitOffsetsAndCentreAreaIsInclusive) {
    chase->mouseXRotation = 30.0f;
    chase->mouseYRotation = 45.0f;
    chase->zoomOffset = 4.0f;
    chase->gameObject()->SetActive(false);
    EXPECT_EQ(chase->mouseXRotation, 0.0f);
    EXPECT_EQ(chase->mouseYRotation, 0.0f);
    EXPECT_EQ(chase->zoomOffset, 4.0f);  // the zoom persists
    EXPECT_TRUE(chase->IsInCenterScreenArea({480.0f, 270.0f}));
    EXPECT_TRUE(chase->IsInCenterScreenArea({1440.0f, 810.0f}));
    EXPECT_FALSE(chase->IsInCenterScreenArea({479.0f, 540.0f}));
    EXPECT_FALSE(chase->IsInCenterScreenArea({960.0f, 811.0f}));
}

}  // namespace
}  // namespace dravenna
