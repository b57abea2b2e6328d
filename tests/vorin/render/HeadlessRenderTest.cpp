#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Renderer.h"
#include "vorin/render/Screenshot.h"
#include "vorin/render/Window.h"

namespace vorin {
namespace {

class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
    }
};

TEST_F(HeadlessRender, WithoutAWindowTheFrameRunsAndDrawsNothing) {
    ASSERT_EQ(Window::Current(), nullptr);
    Renderer::Install();
    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>();
    GameObject* box = GameObject::Create("box");
    box->AddComponent<MeshFilter>()->sharedMesh = Primitives::Box(Vector3::one());
    box->AddComponent<MeshRenderer>();
    Screenshot::Request("/nonexistent-dir/never.png");
    World::Get().Frame(0.02f);
    EXPECT_EQ(RenderStats::LastFrame().drawCalls, 0);
    EXPECT_EQ(RenderStats::LastFrame().triangles, 0);
    EXPECT_FALSE(Screenshot::pending());  // served (and refused) at the end of the frame
    EXPECT_FALSE(Screenshot::CaptureNow("/tmp/never.png"));
}

// Runs in a child process: a failed video start-up leaves SDL's helper libraries loaded and
// unloaded again, which must not disturb the rest of the test run.
void CreateWithoutVideo() {
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    std::string error;
    auto w = Window::Create(WindowSettings{}, error);
    std::fprintf(stderr, "%s\n", error.c_str());
    std::_Exit(w == nullptr && Window::Current() == nullptr ? 0 : 1);
}

TEST(WindowCreateDeathTest, NoVideoDeviceGivesAClearReason) {
    ASSERT_EQ(Window::Current(), nullptr);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CreateWithoutVideo(), ::testing::ExitedWithCode(0), "No video device.*--headless");
}

}  // namespace
}  // namespace vorin
