#pragma once
// The immediate-mode GUI pass: at World::Phase::Gui it starts a frame, runs every component's
// OnGUI, and draws the result over everything. Without a window it still keeps a context with a
// display of the screen's size, so OnGUI code runs safely headless; nothing is drawn. The pass
// runs on Dear ImGui and its SDL/GL back-end, which live in the platform layer
// (vorin/platform/ImGuiLayer.cpp); components draw through DebugOverlay.
namespace vorin {

class Window;

class ImGuiLayer {
public:
    // window may be null (headless). Loads DejaVu Sans with the Turkish letters when present.
    static void Init(Window* window);
    static void Shutdown();
    static bool initialised();
    // Whether the GUI wants the mouse / keyboard this frame (the game may ignore them then).
    static bool wantsMouse();
    static bool wantsKeyboard();
    // One GUI pass (the hook calls it).
    static void Frame();
};

}  // namespace vorin
