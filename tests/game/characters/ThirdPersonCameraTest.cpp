// The walker's orbit camera: pitch limits, zoom steps, the crouch lowering and the placement.
#include <gtest/gtest.h>

#include <cmath>

#include "game/characters/ThirdPersonCamera.h"
#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"

namespace dravenna {
namespace {
using namespace vorin;

class ThirdPersonCameraTest : public ::testing::Test {
protected:
    ThirdPersonCamera* cam = nullptr;
    Transform* body = nullptr;
    void SetUp() override {
        Time::Reset();
        body = GameObject::Create("Body")->transform();
        body->SetPosition({5, 0, 5});
        GameObject* go = GameObject::Create("Camera");
        cam = go->AddComponent<ThirdPersonCamera>();
        cam->target = body;
        World::Get().Frame(0.02f);
    }
    void TearDown() override { testing::EndWorld(); }
    // One frame with these inputs (set after the camera's own input read).
    void Frame(float mouseY, float scroll, bool crouch, bool rightButton = true) {
        cam->mouseY = mouseY;
        cam->mouseScroll = scroll;
        cam->controlKey = crouch;
        cam->rightMouseKey = rightButton;
        cam->LateUpdate();
    }
};

TEST_F(ThirdPersonCameraTest, PitchStaysWithinItsLimitsAndTheCameraSitsAtItsDistance) {
    EXPECT_FLOAT_EQ(cam->pitch, 7.0f);
    ASSERT_FLOAT_EQ(Time::deltaTime(), 0.02f);  // the orbit's frame time from here on
    // A push of 1 turns 3 x 0.02 x 120 = 7.2 degrees a frame; mouse up looks down.
    Frame(1.0f, 0, false);
    EXPECT_NEAR(cam->pitch, 7.0f - 7.2f, 1e-4f);
    struct Case {
        float push;
        float endPitch;
    } cases[] = {{50.0f, -20.0f}, {-50.0f, 60.0f}, {3.0f, -20.0f}, {-200.0f, 60.0f}, {200.0f, -20.0f}};
    for (const Case& c : cases) {
        for (int i = 0; i < 30; ++i) {
            Frame(c.push, 0, false);
            EXPECT_GE(cam->pitch, -20.0f);
            EXPECT_LE(cam->pitch, 60.0f);
        }
        EXPECT_FLOAT_EQ(cam->pitch, c.endPitch);
        const Vector3 lookAt = body->position();  // offset zero
        EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), lookAt), cam->distance, 1e-3f);
        // Looking down at positive pitch: the camera is above the look point.
        EXPECT_EQ(cam->transform()->position().y > lookAt.y + 1e-3f, cam->pitch > 0.01f);
    }
}

TEST_F(ThirdPersonCameraTest, ScrollZoomsWithinLimitsAndCrouchLowersTheLookPoint) {
    Frame(0, 1.0f, false);  // +1 of scroll x sensitivity 2: from 3.5 m to 1.5 m
    EXPECT_FLOAT_EQ(cam->distance, 1.5f);
    Frame(0, 1.0f, false);
    EXPECT_FLOAT_EQ(cam->distance, 1.5f);
    Frame(0, -10.0f, false);
    EXPECT_FLOAT_EQ(cam->distance, 6.0f);
    Frame(0, 0.0005f, false);  // too small to count
    EXPECT_FLOAT_EQ(cam->distance, 6.0f);
    // Crouch: the look point moves towards -0.4 m by clamp01(dt x 5) of the way each frame.
    World::Get().Frame(0.02f);  // a frame of 0.02 s for the frame time below
    float expected = cam->currentYOffset;
    for (int i = 0; i < 10; ++i) {
        Frame(0, 0, true);
        expected += 0.1f * (-0.4f - expected);
        EXPECT_NEAR(cam->currentYOffset, expected, 1e-5f);
    }
    for (int i = 0; i < 200; ++i) Frame(0, 0, true);
    EXPECT_NEAR(cam->currentYOffset, -0.4f, 1e-3f);
}

}  // namespace
}  // namespace dravenna
