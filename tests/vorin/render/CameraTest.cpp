#include <gtest/gtest.h>

#include <cmath>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Mathf.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"

namespace vorin {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Camera::SetHeadlessScreenSize(800, 400);
    }
    void TearDown() override {
        dravenna::testing::EndWorld();
        Camera::SetHeadlessScreenSize(1280, 720);
    }
    Camera* Make(const char* name, Vector3 pos, Vector3 euler) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        go->transform()->SetEulerAngles(euler);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldToScreenPointMatchesTheFieldOfView) {
    Camera* cam = Make("cam", {1, 2, 3}, {0, 0, 0});
    cam->fieldOfView = 90;
    // Straight ahead lands mid-screen at its distance.
    Vector3 s = cam->WorldToScreenPoint({1, 2, 13});
    EXPECT_NEAR(s.x, 400, 1e-3);
    EXPECT_NEAR(s.y, 200, 1e-3);
    EXPECT_NEAR(s.z, 10, 1e-4);
    // With 90 degrees vertical, a point 10 m ahead and 10 m up sits on the top edge; the aspect
    // is 800 / 400 = 2, so 10 m to the right is half way to the right edge (x = 600).
    struct Row {
        Vector3 world;
        float x, y;
    } rows[] = {{{1, 12, 13}, 400, 400}, {{1, -8, 13}, 400, 0}, {{11, 2, 13}, 600, 200}, {{-9, 7, 13}, 200, 300}};
    for (const Row& r : rows) {
        Vector3 p = cam->WorldToScreenPoint(r.world);
        EXPECT_NEAR(p.x, r.x, 1e-2) << ToString(r.world);
        EXPECT_NEAR(p.y, r.y, 1e-2) << ToString(r.world);
    }
}

TEST_F(CameraTest, TurnedCameraAndViewportRect) {
    // Turned to face +X; the viewport is the right half of the screen.
    Camera* cam = Make("cam", {0, 0, 0}, {0, 90, 0});
    cam->rect = {0.5f, 0, 0.5f, 1};
    Vector3 s = cam->WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(s.x, 600, 1e-3);
    EXPECT_NEAR(s.y, 200, 1e-3);
    EXPECT_NEAR(s.z, 5, 1e-4);
    // Behind the camera the depth is negative.
    EXPECT_LT(cam->WorldToScreenPoint({-5, 0, 0}).z, 0);
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-6);
}

TEST_F(CameraTest, ScreenPointToRayRoundTrips) {
    Camera* cam = Make("cam", {3, 4, -5}, {20, 35, 0});
    cam->fieldOfView = 50;
    for (Vector3 world : {Vector3(4, 3, 8), Vector3(-2, 0, 6), Vector3(10, 6, 2)}) {
        Vector3 screen = cam->WorldToScreenPoint(world);
        Ray ray = cam->ScreenPointToRay(screen);
        // The ray passes through the world point.
        Vector3 toPoint = world - ray.origin;
        float along = Vector3::Dot(toPoint, ray.direction);
        EXPECT_GT(along, 0);
        EXPECT_NEAR((ray.GetPoint(along) - world).magnitude(), 0, 1e-3) << ToString(world);
        Vector3 back = cam->ScreenToWorldPoint(screen);
        EXPECT_NEAR((back - world).magnitude(), 0, 1e-3);
    }
    // The centre ray is the camera's forward and starts on the near plane.
    Ray centre = cam->ScreenPointToRay({400, 200, 0});
    EXPECT_NEAR(Vector3::Dot(centre.direction, cam->transform()->forward()), 1, 1e-5);
    EXPECT_NEAR(Vector3::Distance(centre.origin, cam->transform()->position()), cam->nearClipPlane, 1e-4);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreInDepthOrder) {
    Camera* a = Make("a", {}, {});
    Camera* b = Make("b", {}, {});
    Camera* c = Make("c", {}, {});
    EXPECT_EQ(Camera::main(), nullptr);  // none tagged
    b->gameObject()->tag = "MainCamera";
    c->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    c->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    c->gameObject()->SetActive(true);
    b->SetEnabled(true);
    a->depth = 5;
    b->depth = -1;
    c->depth = 2;
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], c);
    EXPECT_EQ(all[2], a);
    Destroy(b->gameObject());
    World::Get().Frame(0.02f);
    EXPECT_EQ(Camera::main(), c);
}

}  // namespace
}  // namespace vorin
