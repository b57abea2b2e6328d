#pragma once
// The game window with its OpenGL ES 3.0 context. The platform layer implements it
// (vorin/platform/SdlWindow.cpp, on SDL2; it runs under SDL_VIDEODRIVER=offscreen with no
// display). The platform owns the one window; other layers reach it through Window::Current().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vorin {

struct WindowSettings {
    std::string title = "Dravenna";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool resizable = true;
    int multisample = 0;  // 0, 2, 4, 8 (the renderer resolves into its own targets)
    bool vsync = true;
};

class Window {
public:
    // Null with a clear reason in `error` when no video device or GL ES 3 context is available.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    static Window* Current();

    ~Window();
    // Hands every pending device event to the input layer and the GUI back-end. False once the
    // player closed the window. F11 toggles full screen here.
    bool PumpEvents();
    void Present();
    void SetFullScreen(bool on);
    // Resizes the window (not in full screen, where the desktop's size is kept).
    void SetSize(int width, int height);
    // The icon desktops show for the running window (taskbar, window switcher): straight-alpha
    // RGBA8 rows from the top, size x size. False, and the icon unchanged, for a mismatched buffer.
    bool SetIcon(const std::vector<std::uint8_t>& rgba, int size);
    bool fullScreen() const;
    int width() const;   // drawable size in pixels
    int height() const;
    // The platform's own handles, for the GUI back-end (opaque everywhere else).
    void* nativeWindow() const;
    void* glContext() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorin
