#include "vorin/ui/UiSystem.h"

#include <memory>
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

struct State {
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
    if (s.renderer && Window::Current()) s.renderer->Release();
    s.renderer.reset();
}

void UiSystem::LayoutAll() {
    for (Canvas* c : Canvas::all())
        if (c->isRootCanvas() && c->gameObject()->activeInHierarchy())
            if (RectTransform* r = c->GetComponent<RectTransform>()) r->LayoutHierarchy(false);
}

void UiSystem::BuildMesh(UiMesh& out) {
    std::vector<Graphic*> graphics;
    for (Canvas* layer : Canvas::SortedLayers()) {
        graphics.clear();
        UiRaycast::CollectGraphics(layer, graphics);
        for (const Graphic* g : graphics) g->Populate(out);
    }
}

int UiSystem::lastDrawCalls() { return S().renderer ? S().renderer->drawCalls() : 0; }
int UiSystem::lastQuadCount() { return S().quads; }

}  // namespace vorin
