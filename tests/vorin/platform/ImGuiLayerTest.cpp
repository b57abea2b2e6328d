/*
 * Runs the debug overlay without a window: ImGuiLayer is initialised with a null window, World
 * frames drive OnGUI on a small component, and the counters it keeps show whether the pass ran.
 * DebugOverlay calls do something only inside that pass, and the pass exists only between Init and
 * Shutdown.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include <string>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/DebugOverlay.h"
#include "vorin/ui/ImGuiLayer.h"

using namespace vorin;

namespace {

struct Overlay : Component {
    VORIN_COMPONENT(Overlay)
    int frames = 0;
    bool pressed = false;
    Vector2 display;
    void OnGUI() override {
        ++frames;
        display = DebugOverlay::DisplaySize();
        DebugOverlay::Begin("Konsol", {10, 10});
        DebugOverlay::Text("Günlük: " + std::to_string(frames));
        // Button comes first in the expression so that it is still called every frame once pressed
        // is true; the flag then stays set.
        pressed = DebugOverlay::Button("TEMİZLE") || pressed;
        DebugOverlay::End();
    }
};

TEST(ImGuiLayerTest, HeadlessPassRunsOnGui) {
    dravenna::testing::FreshWorld();
    Time::Reset();
    Screen::width = 1280;
    Screen::height = 720;
    ImGuiLayer::Init(nullptr);
    ASSERT_TRUE(ImGuiLayer::initialised());
    Overlay* o = GameObject::Create("Overlay")->AddComponent<Overlay>();
    for (int i = 0; i < 3; ++i) World::Get().Frame(0.02f);
    EXPECT_EQ(o->frames, 3);
    EXPECT_FALSE(o->pressed);
    EXPECT_EQ(o->display.x, 1280.0f);
    EXPECT_EQ(o->display.y, 720.0f);
    EXPECT_EQ(ImGui::GetFrameCount(), 0);  // nothing is drawn headless, so no GUI frame is filled
    EXPECT_EQ(DebugOverlay::DisplaySize().x, 0.0f);  // outside the pass nothing draws
    EXPECT_FALSE(DebugOverlay::Button("TEMİZLE"));
    ImGuiLayer::Shutdown();
    EXPECT_FALSE(ImGuiLayer::initialised());
    World::Get().Frame(0.02f);  // no pass without the layer
    EXPECT_EQ(o->frames, 3);
    // Leaves no Overlay object behind for the next test.
    dravenna::testing::FreshWorld();
}

}  // namespace
