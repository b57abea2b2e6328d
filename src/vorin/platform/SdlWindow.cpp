/*
 * Opens the game's SDL window with an OpenGL ES 3 context, feeds its events to the input layer and
 * the GUI, and shows finished frames. Create builds the window, the context and the GPU
 * bookkeeping in that order, and the destructor takes them down in reverse. In between, PumpEvents
 * drains SDL's queue and Present swaps the buffers. The one open window is shared through
 * gCurrent, which also makes a second Create fail.
 */
#include "vorin/render/Window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "vorin/platform/AdSdk.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "vorin/core/Log.h"
#include "vorin/platform/SdlEvents.h"
#include "vorin/render/GpuContext.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/Renderer.h"

namespace vorin {

namespace {
// Not an owner: the unique_ptr returned by Create is. Set once Create can no longer fail and
// cleared at the end of the destructor, so Current() never returns a half-built window.
Window* gCurrent = nullptr;

// The GL driver (Mesa) keeps a few blocks per context that nothing can free; leak checking of
// sanitizer builds ignores what is allocated while a window is being made.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};
}  // namespace

// Window owns both handles and releases them in its destructor. fullScreen follows the switches
// SDL accepted, and F11 and SetSize decide by it.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullScreen = false;
};

// Each failure fills `error`, undoes the steps already taken in reverse order and returns null, so
// a later call can start afresh.
std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    if (gCurrent) {
        error = "A window is already open; the game uses one window.";
        return nullptr;
    }
    // A local object, so leak checking comes back on at every return below, failures included.
    [[maybe_unused]] DriverAllocations driverAllocations;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No video device is available (SDL: ") + SDL_GetError() +
                "). Run with --headless, or set SDL_VIDEODRIVER=offscreen to render without a display.";
        return nullptr;
    }
    // The renderer resolves multisampling into its own targets, so the default framebuffer is
    // single-sampled with a depth buffer for the direct path.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    // The attributes have to be set before SDL_CreateWindow: SDL chooses the window's pixel format
    // from them, and later changes would not reach this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    // With high DPI allowed the drawable can have more pixels than the window's nominal size,
    // which is why width() and height() ask for the drawable.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // The desktop kind of full screen keeps the monitor's current mode, so settings.width and
    // settings.height do not set the resolution there.
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* sdlWindow = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             settings.width, settings.height, flags);
    if (!sdlWindow) {
        error = std::string("Could not open a window (SDL: ") + SDL_GetError() + ").";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        error = std::string("Could not create an OpenGL ES 3.0 context (SDL: ") + SDL_GetError() + ").";
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Creating the context also made it current, which glGetString needs. Comparing 11 characters
    // accepts any 3.x, such as "OpenGL ES 3.2", and turns down "OpenGL ES 2.0" or a desktop "4.6"
    // string.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        error = std::string("The GL context is not OpenGL ES 3 (got ") + (version ? version : "nothing") + ").";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(sdlWindow);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);  // offscreen drivers ignore it

    std::unique_ptr<Window> w(new Window());
    w->impl_ = std::make_unique<Impl>();
    w->impl_->window = sdlWindow;
    w->impl_->context = context;
    w->impl_->fullScreen = settings.fullScreen;
    gCurrent = w.get();
    GpuContext::Begin();
    RenderOptions::Get().multisample = settings.multisample;
    Log::Info(std::string("Window ") + std::to_string(w->width()) + "x" + std::to_string(w->height()) + " on " +
              SDL_GetCurrentVideoDriver() + ", " + version + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return w;
}

Window* Window::Current() { return gCurrent; }

Window::~Window() {
    if (!impl_) return;
    // GPU objects of this context go with it; the renderer drops its names first.
    Renderer::ReleaseGpu();
    // The bookkeeping ends while the context still exists, and the context goes before the window
    // it was made for.
    GpuContext::End();
    SDL_GL_DeleteContext(impl_->context);
    SDL_DestroyWindow(impl_->window);
    // The video subsystem stays up for the life of the process: shutting it down unloads the GL
    // driver, which strands the driver's own allocations (Mesa), and a later window would load it
    // all again.
    if (gCurrent == this) gCurrent = nullptr;
}

// Empties the queue even after a quit event, so input that arrived with it is still delivered.
// False means the user asked to close; the window itself stays open until its owner destroys it.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
            e.window.windowID == SDL_GetWindowID(impl_->window))
            open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(impl_->window)) {
            // Losing keyboard focus counts as going to the background, even if the window is still
            // visible.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) NotifyAppState(AppState::Background);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) NotifyAppState(AppState::Foreground);
        }
        // A held key sends repeated key-down events; without the repeat test, holding F11 would
        // keep flipping the mode. The event still goes on to the input layer and the GUI below.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) SetFullScreen(!impl_->fullScreen);
        TranslateSdlEvent(e);
        GuiBackendProcessEvent(e);
    }
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(impl_->window); }

void Window::SetFullScreen(bool on) {
    // Flag 0 means windowed. On failure impl_->fullScreen keeps its old value, so it still matches
    // what is on screen.
    if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    impl_->fullScreen = on;
}

bool Window::SetIcon(const std::vector<std::uint8_t>& rgba, int size) {
    // Four bytes per pixel: size 32 needs exactly 32 * 32 * 4 = 4096 bytes. The sign is tested
    // first because a negative size would turn into a huge number in the cast, and the cast keeps
    // the product out of int.
    if (size <= 0 || rgba.size() != static_cast<std::size_t>(size) * size * 4) return false;
    // The surface borrows the caller's pixels instead of copying them, so `rgba` must outlive it;
    // freeing the surface leaves them alone. The const_cast is there because SDL takes a non-const
    // pointer. The row length is size * 4 bytes, 128 for size 32.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), size, size, 32,
                                                              size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning(std::string("The window icon could not be set: ") + SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(impl_->window, surface);  // SDL keeps its own copy of the pixels
    SDL_FreeSurface(surface);
    return true;
}

bool Window::fullScreen() const { return impl_->fullScreen; }

void Window::SetSize(int width, int height) {
    // In full screen the request is dropped, not remembered for the return to a window.
    if (width <= 0 || height <= 0 || impl_->fullScreen) return;
    SDL_SetWindowSize(impl_->window, width, height);
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

// Both handles are lent: they stay Window's to destroy and are dead once it is gone.
void* Window::nativeWindow() const { return impl_->window; }
void* Window::glContext() const { return impl_->context; }

}  // namespace vorin
