/*
 * Hosts Dear ImGui for the game. Init creates the context, attaches the SDL2 and OpenGL back-ends
 * if there is a window, and hooks Frame into the World's Gui phase. Frame opens a GUI frame, runs
 * the game's OnGUI code, which builds windows through the DebugOverlay functions, and then
 * renders. Those functions check flags in one shared State and do nothing unless a frame is being
 * recorded, so the same OnGUI code also runs headless. Each Begin call needs its matching End,
 * innermost first.
 */
#include "vorin/ui/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <filesystem>
#include <vector>

#include "vorin/core/Log.h"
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
    bool inPass = false;     // OnGUI is running: DebugOverlay answers DisplaySize
    bool recording = false;  // and a GUI frame is open (between NewFrame and Render): it may draw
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
    // A second call changes nothing: after Init(nullptr), a window can only be attached by calling
    // Shutdown first.
    if (s.initialised) return;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // no imgui.ini next to the game
    const char* fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The existence check comes first because ImGui by default asserts on a font file it cannot
    // open. ImGui keeps the pointer to the glyph ranges until the atlas is built, which is why
    // they are static data.
    if (std::filesystem::exists(fontPath)) io.Fonts->AddFontFromFileTTF(fontPath, 16.0f, nullptr, kGlyphRanges);
    else Log::Warning(std::string("GUI font '") + fontPath + "' is missing; the GUI pass uses its built-in font.");
    ImGui::StyleColorsDark();
    if (window) {
        // The OpenGL part starts only if the SDL part did. If either fails, hasBackend stays false
        // and Frame takes its headless path.
        s.hasBackend = ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window->nativeWindow()), window->glContext()) &&
                       ImGui_ImplOpenGL3_Init("#version 300 es");
        if (!s.hasBackend) Log::Error("The GUI pass could not start its SDL/GL back-end; nothing it draws will show.");
    }
    s.hook = World::Get().AddHook(World::Phase::Gui, [] { ImGuiLayer::Frame(); });
    s.initialised = true;
}

void ImGuiLayer::Shutdown() {
    State& s = S();
    if (!s.initialised) return;
    // The hook goes first so Frame cannot run on a dead context, and the back-ends go before the
    // context they are attached to. The cleared State lets Init run again.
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

// The flag is tested first because GetIO needs a context.
bool ImGuiLayer::wantsMouse() { return S().initialised && ImGui::GetIO().WantCaptureMouse; }
bool ImGuiLayer::wantsKeyboard() { return S().initialised && ImGui::GetIO().WantCaptureKeyboard; }

void ImGuiLayer::Frame() {
    State& s = S();
    if (!s.initialised) return;
    ImGuiIO& io = ImGui::GetIO();
    if (!s.hasBackend) {
        // Headless nothing is drawn and no pointer or key reaches the GUI, so no button can be
        // pressed: OnGUI still runs against the screen's size, without a GUI frame to fill.
        io.DisplaySize = ImVec2(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
        // recording stays false here, so the drawing calls return at once and Button answers
        // false, while DisplaySize still gives the screen's size.
        s.inPass = true;
        World::Get().RunOnGUI();
        s.inPass = false;
        return;
    }
    // The back-ends come before ImGui::NewFrame, which uses the display size, time step and input
    // that the SDL one puts into the IO.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // Raised only once the frame is open and lowered before Render closes it, since widget calls
    // outside that span are errors in ImGui.
    s.inPass = s.recording = true;
    World::Get().RunOnGUI();
    s.inPass = s.recording = false;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

namespace DebugOverlay {

namespace {

ImVec4 ToImGui(Color c) { return ImVec4(c.r, c.g, c.b, c.a); }

// Open boxes: where each began, so its background can be laid under what it held.
struct OpenBox {
    ImVec2 start;
    float width = 0;
    Color background;
};
std::vector<OpenBox>& Boxes() {
    static std::vector<OpenBox> boxes;
    return boxes;
}

}  // namespace

void Begin(const std::string& title, Vector2 position, Vector2 size, bool plain) {
    if (!S().recording) return;
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y));
    // Unless both sizes are positive, ImGui chooses the window's size itself. The position is set
    // again each time, so dragging the window does not last.
    if (size.x > 0 && size.y > 0) ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    const ImGuiWindowFlags flags = plain ? ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                                               ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings
                                         : ImGuiWindowFlags_NoSavedSettings;
    // The return value can be ignored because ImGui wants End called even for a collapsed window.
    ImGui::Begin(title.c_str(), nullptr, flags);
}

void BeginPanel(const std::string& title, Vector2 position, Vector2 size, Color background) {
    if (!S().recording) return;
    ImGui::SetNextWindowPos(ImVec2(position.x, position.y));
    ImGui::SetNextWindowSize(ImVec2(size.x, size.y));
    // Background and border are read inside ImGui::Begin, so both have to be pushed before it.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ToImGui(background));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin(title.c_str(), nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PopStyleVar();
    ImGui::PopStyleColor();  // the panel keeps its colour; what it holds gets the usual ones
}

void Text(const std::string& line) {
    // The unformatted call prints a '%' in the line as it stands.
    if (S().recording) ImGui::TextUnformatted(line.c_str());
}

void Text(const std::string& line, Color color, float scale, bool centred, bool wrap) {
    if (!S().recording) return;
    // Set before measuring, so that CalcTextSize returns the scaled width.
    ImGui::SetWindowFontScale(scale);
    if (centred) {
        const float width = ImGui::CalcTextSize(line.c_str()).x;
        const float avail = ImGui::GetContentRegionAvail().x;
        if (avail > width) ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (avail - width) * 0.5f);
    }
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    // Zero means wrapping at the right edge of the window's content.
    if (wrap) ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(line.c_str());
    if (wrap) ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // The scale belongs to the window and would otherwise carry over to later items; it goes back
    // to 1, not to an earlier value.
    ImGui::SetWindowFontScale(1);
}

bool Button(const std::string& label) { return S().recording && ImGui::Button(label.c_str()); }

bool Button(const std::string& label, Vector2 size, Color background, Color textColor, float scale, bool wrap) {
    if (!S().recording) return false;
    ImGui::SetWindowFontScale(scale);
    bool clicked = false;
    if (wrap) {
        // A wrapped line that answers clicks. It lies on what is under it (a box has its own
        // background already, and draw-list channels cannot nest).
        const float width = size.x < 0 ? ImGui::GetContentRegionAvail().x + size.x : size.x;
        (void)background;
        // The id uses the whole label, so two lines showing the same words stay apart if their
        // "##" parts differ.
        ImGui::PushID(label.c_str());
        ImGui::BeginGroup();
        ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + width);
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(textColor));
        // "Buy##3" shows "Buy"; without "##", find returns npos and substr keeps the whole label.
        const std::string shown = label.substr(0, label.find("##"));  // "##" starts an id, as elsewhere
        ImGui::TextUnformatted(shown.c_str());
        ImGui::PopStyleColor();
        ImGui::PopTextWrapPos();
        ImGui::EndGroup();
        // The item is the group, so a press on any of its wrapped lines counts. This answers when
        // the mouse goes down, whereas ImGui::Button answers on release.
        clicked = ImGui::IsItemClicked();
        ImGui::PopID();
    } else {
        ImGui::PushStyleColor(ImGuiCol_Button, ToImGui(background));
        ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(textColor));
        // A negative width is measured from the right edge: with 400 available, -1 gives 400 and
        // -10 gives 391.
        float w = size.x < 0 ? ImGui::GetContentRegionAvail().x + size.x + 1 : size.x;
        clicked = ImGui::Button(label.c_str(), ImVec2(w, size.y));
        ImGui::PopStyleColor(2);
    }
    ImGui::SetWindowFontScale(1);
    return clicked;
}

void SameLine(float offsetFromRight) {
    if (!S().recording) return;
    if (offsetFromRight > 0)
        ImGui::SameLine(ImGui::GetWindowContentRegionMax().x - offsetFromRight);
    else
        ImGui::SameLine();
}

void Space(float pixels) {
    if (S().recording) ImGui::Dummy(ImVec2(0, pixels));
}

void BeginScroll(const std::string& id, float height, Vector2& scroll) {
    if (!S().recording) return;
    // ImGui reads a height of 0 as "the rest of the window" and a negative one as a distance from
    // its bottom, so the height is held at 1 or more.
    ImGui::BeginChild(id.c_str(), ImVec2(0, height > 1 ? height : 1), false);
    if (scroll.y != ImGui::GetScrollY()) ImGui::SetScrollY(scroll.y);
}

void EndScroll(Vector2& scroll) {
    if (!S().recording) return;
    // Read before EndChild, after which the parent is the current window and its scroll would be
    // returned.
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    ImGui::EndChild();
}

void BeginBox(const std::string& id, Color background) {
    if (!S().recording) return;
    ImGui::PushID(id.c_str());
    ImDrawList* draw = ImGui::GetWindowDrawList();
    // The contents go to channel 1 and EndBox paints the background on channel 0, beneath them,
    // because the height is known only once they are laid out. A box must be closed before another
    // opens in the same window, as both would split one draw list.
    draw->ChannelsSplit(2);
    draw->ChannelsSetCurrent(1);
    Boxes().push_back({ImGui::GetCursorScreenPos(), ImGui::GetContentRegionAvail().x, background});
    ImGui::BeginGroup();
}

void EndBox() {
    if (!S().recording || Boxes().empty()) return;
    const OpenBox box = Boxes().back();
    Boxes().pop_back();
    // Closing the group makes it the last item, so GetItemRectMax below gives the bottom of
    // everything in the box.
    ImGui::EndGroup();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->ChannelsSetCurrent(0);
    // A group ending at y = 240 gets a background down to 244; the Dummy below advances the layout
    // for that extra strip.
    draw->AddRectFilled(box.start, ImVec2(box.start.x + box.width, ImGui::GetItemRectMax().y + 4),
                        ImGui::GetColorU32(ToImGui(box.background)), 4.0f);
    draw->ChannelsMerge();
    ImGui::PopID();
    ImGui::Dummy(ImVec2(0, 4));
}

void End() {
    if (S().recording) ImGui::End();
}

Vector2 DisplaySize() {
    // Outside a pass the answer is zero, so callers must not divide by it there.
    if (!S().inPass) return Vector2::zero();
    const ImVec2 d = ImGui::GetIO().DisplaySize;
    return {d.x, d.y};
}

}  // namespace DebugOverlay

}  // namespace vorin
