#include "vorin/ui/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>

#include "vorin/core/Log.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/platform/Application.h"
#include "vorin/platform/SdlEvents.h"
#include "vorin/render/Window.h"
#include "vorin/ui/DebugOverlay.h"

namespace vorin {

namespace {

struct State {
    bool initialised = false;
    bool hasBackend = false;
    bool inPass = false;  // between NewFrame and Render: DebugOverlay may draw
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
    if (std::filesystem::exists(fontPath)) io.Fonts->AddFontFromFileTTF(fontPath, 16.0f, nullptr, kGlyphRanges);
    else Log::Warning(std::string("GUI font '") + fontPath + "' is missing; the GUI pass uses its built-in font.");
    ImGui::StyleColorsDark();
    if (window) {
        s.hasBackend = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window->nativeWindow()), window->glContext()) &&
                       ImGui_ImplOpenGL3_Init("#version 300 es");
        if (!s.hasBackend) Log::Error("The GUI pass could not start its SDL/GL back-end; nothing it draws will show.");
    }
    if (!s.hasBackend) {
        // Headless: build the font atlas ourselves so frames can start.
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    }
    s.hook = World::Get().AddHook(World::Phase::Gui, [] { ImGuiLayer::Frame(); });
    s.initialised = true;
}

void ImGuiLayer::Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    World::Get().RemoveHook(s.hook);
    if (s.hasBackend) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
    s = State{};
}

bool ImGuiLayer::initialised() { return S().initialised; }

void GuiBackendProcessEvent(const SDL_Event& event) {
    if (S().hasBackend) ImGui_ImplSDL2_ProcessEvent(&event);
}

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
        io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    }
    ImGui::NewFrame();
    s.inPass = true;
    World::Get().RunOnGUI();
    s.inPass = false;
    ImGui::Render();
    if (s.hasBackend) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

namespace DebugOverlay {

void Begin(const std::string& title, Vector2 position, Vector2 size, bool plain) {
    if (!S().inPass) return;
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y));
    if (size.x > 0 && size.y > 0) ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    const ImGuiWindowFlags flags = plain ? ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                               ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings
                                         : ImGuiWindowFlags_NoSavedSettings;
    ImGui::Begin(title.c_str(), nullptr, flags);
}

void Text(const std::string& line) {
    if (S().inPass) ImGui::TextUnformatted(line.c_str());
}

bool Button(const std::string& label) { return S().inPass && ImGui::Button(label.c_str()); }

void End() {
    if (S().inPass) ImGui::End();
}

Vector2 DisplaySize() {
    if (!S().inPass) return Vector2::zero();
    const ImVec2 d = ImGui::GetIO().DisplaySize;
    return {d.x, d.y};
}

}  // namespace DebugOverlay

}  // namespace vorin
