/*
 * Runs the immediate-mode UI layer with no window and checks that a component's OnGUI runs once a
 * frame while the layer is initialised and stops after Shutdown. The screen size is set before the
 * frames, as the display size is checked against it. The world is renewed at both ends, so the
 * component does not outlive the test.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "support/FreshWorld.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/ui/ImGuiLayer.h"

using namespace vorin;

namespace {

struct Overlay : Component {
    VORIN_COMPONENT(Overlay)
    int frames = 0;
    // Stays true once a frame reports a press, so one check at the end covers the frames before
    // it.
    bool pressed = false;
    ImVec2 display;
    void OnGUI() override {
        ++frames;
        display = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos(ImVec2(10, 10));
        ImGui::Begin("Konsol");
        ImGui::Text("Günlük: %d", frames);
        pressed = ImGui::Button("TEMİZLE") || pressed;
        ImGui::End();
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
    ImGuiLayer::Shutdown();
    EXPECT_FALSE(ImGuiLayer::initialised());
    World::Get().Frame(0.02f);  // no pass without the layer
    EXPECT_EQ(o->frames, 3);
    dravenna::testing::FreshWorld();
}

}  // namespace
