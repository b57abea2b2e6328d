#pragma once
// Saves the finished frame as PNG. Request() queues a path; the capture happens at the end of the
// frame's drawing (World::Phase::PostRender), after the 3-D scene and every overlay.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vorin {

class Screenshot {
public:
    static void Request(const std::string& path);
    // Queues a capture of the 3-D scene alone: taken once the cameras have drawn, before any
    // screen-space interface (HUD, menus, console) goes over it. `done(path, ok)` runs after the
    // write, on the main thread.
    static void RequestScene(const std::string& path, std::function<void(const std::string&, bool)> done = nullptr);
    static bool pending();
    // Reads the default framebuffer now and writes it; false (logged) without a window or on a
    // write error.
    static bool CaptureNow(const std::string& path);
    // RGBA rows of the default framebuffer, top row first; empty without a window.
    static std::vector<std::uint8_t> ReadPixels(int& width, int& height);
    // Hooked on PostRender by the renderer.
    static void ServeRequests();
    // Hooked on Render, after the cameras, by the renderer.
    static void ServeSceneRequests();
};

}  // namespace vorin
