/*
 * Owns the Dear ImGui context and runs one GUI frame per call of a World hook. Init creates the
 * context, font and, given a window, the SDL and OpenGL back-end, then adds the hook; Frame wraps
 * the World's GUI callbacks between the start of a frame and its rendering. All functions share
 * one static state. Without a back-end, frames still run but nothing is drawn.
 */
#include "vorin/ui/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/render/Window.h"

namespace vorin {

namespace {

struct State {
    bool initialised = false;
    bool hasBackend = false;
    int hook = -1;
};

State& S() {
    static State s;
    return s;
}

// Latin-1 and Latin Extended-A: every Turkish letter.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x2027, 0};

}  // namespace

void ImGuiLayer::Init(Window* window) {
    State& s = S();
    if (s.initialised) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // ImGui keeps the pointer to the glyph ranges until the atlas is built, so that array must
    // have static lifetime.
    if (std::filesystem::exists(fontPath)) io.Fonts->AddFontFromFileTTF(fontPath, 16.0f, nullptr, kGlyphRanges);
    else Log::Warning(std::string("GUI font '") + fontPath + "' is missing; the GUI pass uses its built-in font.");
    ImGui::StyleColorsDark();
    if (window) {
        // True only if both halves start; the OpenGL half is not tried when the SDL half fails.
        s.hasBackend = ImGui_ImplSDL2_InitForOpenGL(window->sdlWindow(), window->glContext()) &&
                       ImGui_ImplOpenGL3_Init("#version 300 es");
        if (!s.hasBackend) Log::Error("The GUI pass could not start its SDL/GL back-end; nothing it draws will show.");
    }
    if (!s.hasBackend) {
        // Headless: build the font atlas ourselves so frames can start.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect of building the atlas; the returned pixels are not used.
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    s.hook = World::Get().AddHook(World::Phase::Gui, [] { ImGuiLayer::Frame(); });
    s.initialised = true;
}

void ImGuiLayer::Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    // Removed first, so no frame can run on a destroyed context.
    World::Get().RemoveHook(s.hook);
    if (s.hasBackend) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    // Back to defaults, so a later Init starts afresh.
    s = State{};
}

bool ImGuiLayer::initialised() { return S().initialised; }

void ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    if (S().hasBackend) ImGui_ImplSDL2_ProcessEvent(&event);
}

// The flag is tested first because GetIO needs a live context.
bool ImGuiLayer::wantsMouse() { return S().initialised && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() { return S().initialised && ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::Frame() {
    State& s = S();
    if (!s.initialised) return;
    ImGuiIO& io = ImGui::GetIO();
    if (s.hasBackend) {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    } else {
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        const float dt = Time::unscaledDeltaTime();
        // ImGui expects a positive time step, so a zero delta is replaced by a sixtieth of a
        // second.
        io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    // GUI callbacks may issue ImGui calls only between NewFrame and Render.
    World::Get().RunOnGUI();
    ImGui::Render();
    if (s.hasBackend) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace vorin
