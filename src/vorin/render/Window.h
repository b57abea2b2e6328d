#pragma once
// The game window: SDL2 with an OpenGL ES 3.0 context. Runs under SDL_VIDEODRIVER=offscreen with
// no display. The app owns one; other layers reach it through Window::Current().
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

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
    // Pumps SDL events, handing each to `handler` (input, UI, ImGui). False once the player closed
    // the window. F11 toggles full screen here.
    bool PollEvents(const std::function<void(const SDL_Event&)>& handler);
    void Present();
    void SetFullScreen(bool on);
    // The icon desktops show for the running window (taskbar, window switcher): straight-alpha
    // RGBA8 rows from the top, size x size. False, and the icon unchanged, for a mismatched buffer.
    bool SetIcon(const std::vector<std::uint8_t>& rgba, int size);
    bool fullScreen() const;
    int width() const;   // drawable size in pixels
    int height() const;
    SDL_Window* sdlWindow() const;
    void* glContext() const;

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vorin
