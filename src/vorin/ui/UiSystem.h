#pragma once
// Plugs the retained UI into the frame: at frame start (after input) it lays out every canvas and
// lets the event system route this frame's pointers; at the overlay phase it lays out again (game
// code moved things in Update) and draws every canvas over the 3-D scene. Without a window the
// drawing is skipped and everything else still runs, so headless scripts can press buttons.
namespace vorin {

class UiMesh;

class UiSystem {
public:
    // Also initialises Input (its frame-start hook must run first). Safe to call twice.
    static void Init();
    // Removes the hooks and frees the GL objects (call before the window goes).
    static void Shutdown();

    // Lays out every shown canvas; skipped when nothing the layout reads changed since the last.
    static void LayoutAll();
    // How many times LayoutAll really laid out (for benchmarks and tests).
    static unsigned long long layoutPasses();
    // The geometry of every canvas layer in draw order.
    static void BuildMesh(UiMesh& out);
    static int lastDrawCalls();
    static int lastQuadCount();
};

}  // namespace vorin
