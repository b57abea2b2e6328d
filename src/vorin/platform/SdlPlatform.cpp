// The desktop platform on SDL2.
#include <SDL.h>

#include "vorin/core/Log.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/Platform.h"
#include "vorin/platform/SdlEvents.h"

namespace vorin {

namespace {

class SdlPlatform final : public Platform {
public:
    // Takes over the open window. A missing controller subsystem is logged and start-up goes on,
    // so such a machine can still be played by other input.
    explicit SdlPlatform(std::unique_ptr<Window> window) : window_(std::move(window)) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("Game controllers are not available: ") + SDL_GetError());
        SDL_InitSubSystem(SDL_INIT_SENSOR);
        OpenSdlDevices();
        Input::SetTouchScreenPresent(SDL_GetNumTouchDevices() > 0);
        // Screen starts from what the window really got, which may differ from the settings, for
        // instance when full screen takes the desktop's size.
        UpdateScreen();
    }
    // The body runs before window_ is destroyed, so the devices are closed while the window still
    // exists.
    ~SdlPlatform() override {
        CloseSdlDevices();
        Input::SetTouchScreenPresent(false);
    }

    Window* window() override { return window_.get(); }
    bool PumpEvents() override { return window_->PumpEvents(); }
    void UpdateScreen() override {
        if (Screen::resolutionRequested) {
            Screen::resolutionRequested = false;
            // The mode switches before the size because SetSize does nothing in full screen: going
            // from full screen to a 1280x720 window the other way round would lose the size.
            if (Screen::fullScreen != window_->fullScreen()) window_->SetFullScreen(Screen::fullScreen);
            window_->SetSize(Screen::width, Screen::height);
        }
        // Read back on every call, so F11, a user's resize or a refused switch also shows up in
        // Screen.
        Screen::width = window_->width();
        Screen::height = window_->height();
        Screen::fullScreen = window_->fullScreen();
    }
    void Present() override { window_->Present(); }

private:
    std::unique_ptr<Window> window_;
};

}  // namespace

std::unique_ptr<Platform> Platform::CreateDesktop(const WindowSettings& settings, std::string& error) {
    std::unique_ptr<Window> window = Window::Create(settings, error);
    if (!window) return nullptr;
    return std::make_unique<SdlPlatform>(std::move(window));
}

bool Platform::ShowMessage(const std::string& title, const std::string& text) {
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace vorin
