#pragma once
// One offscreen GL ES 3 window for a suite of tests that draw. Leak checking pauses while it is
// open: Mesa's software rasteriser keeps per-context and per-shader blocks it never frees.

#include <cstdlib>
#include <memory>
#include <string>

#include "vorin/render/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace dravenna::testing {

// Null (with the reason in `why`) when this machine has no GL ES 3 context; tests then skip.
inline std::unique_ptr<vorin::Window> OpenTestWindow(int width, int height, std::string& why) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    vorin::WindowSettings s;
    s.width = width;
    s.height = height;
    s.vsync = false;
    return vorin::Window::Create(s, why);
}

inline void CloseTestWindow(std::unique_ptr<vorin::Window>& window) {
    window.reset();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

}  // namespace dravenna::testing
