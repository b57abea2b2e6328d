#pragma once
// Saves the finished frame as PNG. Request() queues a path; the capture happens at the end of the
// frame's drawing (World::Phase::PostRender), after the 3-D scene and every overlay.
#include <cstdint>
#include <string>
#include <vector>

namespace vorin {

class Screenshot {
public:
    static void Request(const std::string& path);
    static bool pending();
    // Reads the default framebuffer now and writes it; false (logged) without a window or on a
    // write error.
    static bool CaptureNow(const std::string& path);
    // RGBA rows of the default framebuffer, top row first; empty without a window.
    static std::vector<std::uint8_t> ReadPixels(int& width, int& height);
    // Hooked on PostRender by the renderer.
    static void ServeRequests();
};

}  // namespace vorin
