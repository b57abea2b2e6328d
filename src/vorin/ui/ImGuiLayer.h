#pragma once
// The immediate-mode GUI pass on Dear ImGui: at World::Phase::Gui it starts a frame, runs every
// component's OnGUI, and draws the result over everything. Without a window it still keeps a
// context with a display of the screen's size, so OnGUI code runs safely headless; nothing is drawn.
union SDL_Event;

namespace vorin {

class Window;

class ImGuiLayer {
public:
    // window may be null (headless). Loads DejaVu Sans with the Turkish letters when present.
    static void Init(Window* window);
    static void Shutdown();
    static bool initialised();
    // Hands an SDL event to ImGui (mouse, keys, text) when a window exists.
    static void ProcessEvent(const SDL_Event& event);
    // Whether ImGui wants the mouse / keyboard this frame (the game may ignore them then).
    static bool wantsMouse();
    static bool wantsKeyboard();
    // One GUI pass (the hook calls it).
    static void Frame();
};

}  // namespace vorin
