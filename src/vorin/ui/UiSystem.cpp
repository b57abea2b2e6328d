#include "vorin/ui/UiSystem.h"

#include <memory>
#include <utility>
#include <vector>

#include "vorin/core/GameObject.h"
#include "vorin/core/World.h"
#include "vorin/input/Input.h"
#include "vorin/platform/Application.h"
#include "vorin/render/Window.h"
#include "vorin/ui/Canvas.h"
#include "vorin/ui/EventSystem.h"
#include "vorin/ui/Graphic.h"
#include "vorin/ui/RectTransform.h"
#include "vorin/ui/UiMesh.h"
#include "vorin/ui/UiRaycast.h"
#include "vorin/ui/UiRenderer.h"

namespace vorin {

namespace {

// What the last full layout was worked out from.
struct LaidOut {
    unsigned long long edits = 0;
    unsigned long long hierarchy = 0;
    int screenWidth = -1, screenHeight = -1;
    // Every enabled canvas, in order, and whether it was a shown root.
    std::vector<std::pair<const Canvas*, bool>> canvases;
};

struct State {
    LaidOut laidOut;
    unsigned long long layoutPasses = 0;
    int frameHook = -1;
    int overlayHook = -1;
    std::unique_ptr<UiRenderer> renderer;
    UiMesh mesh;
    int quads = 0;
};

State& S() {
    static State s;
    return s;
}

void Draw() {
    State& s = S();
    // Headless nothing is drawn: the frame start lays out before events, and whatever reads a
    // rectangle's screen place lays out its chain first (LayoutUpwards).
    Window* window = Window::Current();
    if (!window) return;
    UiSystem::LayoutAll();
    s.mesh.Clear();
    UiSystem::BuildMesh(s.mesh);
    s.quads = s.mesh.quadCount();
    if (!s.renderer) s.renderer = std::make_unique<UiRenderer>();
    s.renderer->Draw(s.mesh, window->width(), window->height(), static_cast<float>(Screen::width),
                     static_cast<float>(Screen::height));
}

}  // namespace

void UiSystem::Init() {
    State& s = S();
    if (s.frameHook >= 0) return;
    Input::Init();
    s.frameHook = World::Get().AddHook(World::Phase::FrameStart, [] {
        LayoutAll();
        if (EventSystem* es = EventSystem::current(); es && es->isActiveAndEnabled()) es->Process();
    });
    s.overlayHook = World::Get().AddHook(World::Phase::RenderOverlay, Draw);
}

void UiSystem::Shutdown() {
    State& s = S();
    if (s.frameHook >= 0) World::Get().RemoveHook(s.frameHook);
    if (s.overlayHook >= 0) World::Get().RemoveHook(s.overlayHook);
    s.frameHook = s.overlayHook = -1;
    s.laidOut = LaidOut{};
    if (s.renderer && Window::Current()) s.renderer->Release();
    s.renderer.reset();
}

// Laying out again what nothing changed gives the same places, so the whole pass is skipped
// unless a layout setting, a watched object's local position or activity, the tree, the set of
// shown root canvases or the screen changed since the last one.
void UiSystem::LayoutAll() {
    LaidOut& last = S().laidOut;
    bool same = last.hierarchy == Transform::hierarchyVersion() && last.screenWidth == Screen::width &&
                last.screenHeight == Screen::height;
    size_t i = 0;
    for (Canvas* c : Canvas::all()) {
        const bool shownRoot = c->isRootCanvas() && c->gameObject()->activeInHierarchy();
        // Placing a root over the screen writes its rectangle when the scaler's answer changed.
        if (shownRoot) c->ApplyScreenPlacement();
        same = same && i < last.canvases.size() && last.canvases[i] == std::pair<const Canvas*, bool>(c, shownRoot);
        ++i;
    }
    if (same && i == last.canvases.size() && last.edits == Transform::layoutEdits()) return;

    ++S().layoutPasses;
    last.canvases.clear();
    for (Canvas* c : Canvas::all()) {
        const bool shownRoot = c->isRootCanvas() && c->gameObject()->activeInHierarchy();
        last.canvases.emplace_back(c, shownRoot);
        if (shownRoot)
            if (RectTransform* r = c->GetComponent<RectTransform>()) r->LayoutHierarchy(false);
    }
    last.edits = Transform::layoutEdits();
    last.hierarchy = Transform::hierarchyVersion();
    last.screenWidth = Screen::width;
    last.screenHeight = Screen::height;
}

void UiSystem::BuildMesh(UiMesh& out) {
    std::vector<Graphic*> graphics;
    for (Canvas* layer : Canvas::SortedLayers()) {
        graphics.clear();
        UiRaycast::CollectGraphics(layer, graphics);
        // A graphic faded out to nothing (the boost vignette between boosts) would still cost its
        // whole area in blending on a software GL: a full-screen quad is over a million pixels.
        for (const Graphic* g : graphics)
            if (UiMesh::PackColor(g->drawColor()) >> 24) g->Populate(out);
    }
}

unsigned long long UiSystem::layoutPasses() { return S().layoutPasses; }

int UiSystem::lastDrawCalls() { return S().renderer ? S().renderer->drawCalls() : 0; }
int UiSystem::lastQuadCount() { return S().quads; }

}  // namespace vorin
