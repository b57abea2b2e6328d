#include <gtest/gtest.h>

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
        World::Get().Clear();
        Time::Reset();
    }
    void TearDown() override { World::Get().Clear(); }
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

TEST(WindowCreate, NoVideoDeviceGivesAClearReason) {
    ASSERT_EQ(Window::Current(), nullptr);
    const char* old = std::getenv("SDL_VIDEODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "no-such-video-driver", 1);
    std::string error;
    auto w = Window::Create(WindowSettings{}, error);
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(w, nullptr);
    EXPECT_NE(error.find("No video device"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(Window::Current(), nullptr);
}

}  // namespace
}  // namespace vorin
