// The cockpit camera: its field of view with speed and boost, the drag look stopping at 60
// degrees and R recentring it, the turn and lean with sideways speed, and the view starting
// centred after a switch away and back.
#include <gtest/gtest.h>

#include "../driving/DrivingTestSupport.h"
#include "game/cameras/InteriorCamera.h"
#include "vorin/core/Mathf.h"
#include "vorin/physics/Rigidbody.h"
#include "vorin/render/Camera.h"

namespace dravenna {
namespace {

using namespace vorin;

class InteriorCameraTest : public testing::DrivingTest {
protected:
    testing::TempPrefs prefs{"interior-camera"};
    MainManager* m = nullptr;
    testing::StandInCar car;
    Transform* pivot = nullptr;
    Transform* interior = nullptr;
    Camera* camera = nullptr;
    InteriorCamera* cockpit = nullptr;

    void SetUp() override {
        DrivingTest::SetUp();
        World::ConstructionScope scope;
        m = GameObject::Create("Manager")->AddComponent<MainManager>();
        m->mobileController = false;
        car = testing::AddStandInCar(*m);
        // As on a catalogue car: the interior point alone on a pivot at the driver's eyes.
        pivot = GameObject::Create("Interior Pivot", car.root->transform())->transform();
        pivot->SetLocalPosition({-0.36f, 0.86f, -0.2f});
        interior = GameObject::Create("Interior", pivot)->transform();
        m->interior = interior;
        m->chassis = GameObject::Create("Chassis", car.root->transform())->transform();
        GameObject* cam = GameObject::Create("Interior Camera");
        camera = cam->AddComponent<Camera>();
        camera->fieldOfView = 58.0f;
        cockpit = cam->AddComponent<InteriorCamera>();
        cockpit->mainManager = m;
    }
    void Drag(float pixelsX, int frames) {
        Input::SimulateMouseButton(1, true);
        for (int i = 0; i < frames; ++i) {
            const Vector3 at = Input::mousePosition();
            Input::SimulateMouseMove(Vector2{at.x + pixelsX, at.y});
            Frames(1);
        }
        Input::SimulateMouseButton(1, false);
        Frames(1);
    }
};

TEST_F(InteriorCameraTest, FieldOfViewOpensWithSpeedAndBoost) {
    Frames(2);
    EXPECT_NEAR(camera->fieldOfView, 65.0f, 1e-4f);  // at rest
    EXPECT_FLOAT_EQ(cockpit->initialFieldOfView, 58.0f);
    car.car->carSpeed = car.car->maxSpeed;
    Frames(2);
    EXPECT_NEAR(camera->fieldOfView, 70.0f, 1e-4f);
    car.car->boostKey = true;
    Frames(10);  // 10 deg/s for 0.2 s: part way
    EXPECT_GT(camera->fieldOfView, 70.5f);
    EXPECT_LT(camera->fieldOfView, 74.5f);
    Seconds(1.0f);
    EXPECT_NEAR(camera->fieldOfView, 75.0f, 1e-4f);  // the boost's 5 degrees in full
    cockpit->enableSpeedBasedFOV = false;
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 58.0f);  // what the camera had at start
}

TEST_F(InteriorCameraTest, CameraRidesTheInteriorPointAndTheLookStopsAtSixtyDegrees) {
    Frames(1);
    ASSERT_EQ(camera->transform()->parent(), interior);
    EXPECT_EQ(camera->transform()->localPosition(), Vector3::zero());

    Drag(400.0f, 20);  // far more than 60 degrees' worth to the right
    EXPECT_FLOAT_EQ(cockpit->mouseYRotation, 60.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().y), 60.0f, 1e-3f);
    Drag(-400.0f, 20);
    EXPECT_FLOAT_EQ(cockpit->mouseYRotation, -60.0f);

    // Without the right button held the mouse does not look around.
    const Vector3 at = Input::mousePosition();
    Input::SimulateMouseMove(Vector2{at.x + 300.0f, at.y});
    Frames(1);
    EXPECT_FLOAT_EQ(cockpit->mouseYRotation, -60.0f);

    Input::SimulateKey(KeyCode::R, true);
    Frames(1);
    Input::SimulateKey(KeyCode::R, false);
    EXPECT_EQ(cockpit->mouseYRotation, 0.0f);
    EXPECT_EQ(cockpit->mouseXRotation, 0.0f);
    Frames(1);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, camera->transform()->localEulerAngles().y), 0.0f, 1e-3f);

    // Switched away and back: the view starts centred.
    Drag(100.0f, 3);
    ASSERT_NE(cockpit->mouseYRotation, 0.0f);
    camera->gameObject()->SetActive(false);
    camera->gameObject()->SetActive(true);
    EXPECT_EQ(cockpit->mouseYRotation, 0.0f);
}

TEST_F(InteriorCameraTest, SidewaysSpeedTurnsAndLeansTheViewWithinLimitsAndTheBodyRollsIt) {
    auto* body = car.root->AddComponent<Rigidbody>();
    body->useGravity = false;
    m->chassis->SetLocalEulerAngles({0.0f, 0.0f, 4.0f});  // the body leaning 4 degrees
    // The settled turn and lean at a sideways speed (m/s to the car's right). The point is also
    // pulled back toward the car's own heading every frame, so it settles short of its target.
    auto settle = [&](float sideways) {
        for (int i = 0; i < 400; ++i) {
            body->SetVelocity({sideways, 0.0f, 0.0f});
            Frames(1);
        }
        const Vector3 e = interior->localEulerAngles();
        return Vector2{Mathf::DeltaAngle(0.0f, e.y), Mathf::DeltaAngle(0.0f, e.z)};
    };
    const Vector2 slow = settle(2.0f);
    const Vector2 fast = settle(20.0f);
    const Vector2 faster = settle(60.0f);
    EXPECT_GT(slow.x, 0.0f);
    EXPECT_GT(fast.x, slow.x);
    EXPECT_GT(fast.y, slow.y);
    // Past 5 m/s the turn and past 15 m/s the lean are at their limits: more speed adds nothing.
    EXPECT_NEAR(faster.x, fast.x, 1e-3f);
    EXPECT_NEAR(faster.y, fast.y, 1e-3f);
    EXPECT_LT(fast.x, 5.0f);
    EXPECT_LT(fast.y, 15.0f);
    EXPECT_NEAR(Mathf::DeltaAngle(0.0f, pivot->localEulerAngles().z), 4.0f, 1e-3f);
    // The car itself never turns with it.
    EXPECT_NEAR(Quaternion::Angle(car.root->transform()->rotation(), Quaternion::identity()), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace dravenna
