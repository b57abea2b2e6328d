#pragma once
// The one seam between the engine and the machine it runs on: the window with its GL context,
// the device events (into the input layer and the GUI back-end), presenting the frame, and the
// screen's size. Two implementations stand beside each other, chosen when the game starts:
//   SdlPlatform.cpp       the desktop, on SDL2 (window, GL ES 3 context, controllers, sensors);
//   HeadlessPlatform.cpp  no window, no devices: automation and tests drive the input layer.
// SDL and the GUI library are included only by the files of this folder.
#include <memory>
#include <string>

#include "vorin/render/Window.h"

namespace vorin {

class Platform {
public:
    virtual ~Platform() = default;

    // The window, or null when headless.
    virtual Window* window() = 0;
    // Hands every pending device event on; false once the player closed the window.
    virtual bool PumpEvents() = 0;
    // Screen::width, height and fullScreen follow the window (headless: left as they are).
    virtual void UpdateScreen() = 0;
    // Shows the finished frame.
    virtual void Present() = 0;

    // The desktop: a window of `settings`, game controllers and the accelerometer; null with a
    // reason in `error` when no video device or GL ES 3 context is available.
    static std::unique_ptr<Platform> CreateDesktop(const WindowSettings& settings, std::string& error);
    static std::unique_ptr<Platform> CreateHeadless();
    // A dialog with one message, for a player whose game cannot start (no window needed);
    // false when the desktop cannot show one.
    static bool ShowMessage(const std::string& title, const std::string& text);
};

}  // namespace vorin
