// CPU cost of the render pass for a 500-object scene at 1280x720, with the draw-call and triangle
// counters. "Submit" times the pass alone (the driver may still be drawing when it returns);
// "Finished" adds glFinish, which on a software GL (llvmpipe) is the rasterising itself.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "EngineMain.h"
#include "vorin/core/GameObject.h"
#include "vorin/core/Time.h"
#include "vorin/core/World.h"
#include "vorin/render/Camera.h"
#include "vorin/render/Light.h"
#include "vorin/render/MeshFilter.h"
#include "vorin/render/MeshRenderer.h"
#include "vorin/render/Primitives.h"
#include "vorin/render/RenderOptions.h"
#include "vorin/render/RenderStats.h"
#include "vorin/render/Renderer.h"
#include "vorin/render/Window.h"

namespace {

using namespace vorin;

Window* SharedWindow(std::string& why) {
    static std::unique_ptr<Window> window;
    static std::string error;
    static bool tried = false;
    if (!tried) {
        tried = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.vsync = false;
        window = Window::Create(s, error);
    }
    why = error;
    return window.get();
}

// 500 objects on a 25 x 20 grid: boxes, bevelled boxes, cylinders and spheres in four colours,
// a ground plane, a sun and a camera looking across the grid.
void BuildScene() {
    World::Get().Clear();
    Time::Reset();
    std::shared_ptr<Mesh> meshes[] = {Primitives::Box({1.5f, 1.5f, 1.5f}), Primitives::BevelledBox({1.5f, 2, 1.5f}, 0.1f),
                                      Primitives::Cylinder(0.7f, 2, 12, true), Primitives::Sphere(0.8f, 12, 8, true)};
    std::shared_ptr<Material> paints[] = {std::make_shared<Material>(Color::FromHex("#E8D5B0")),
                                          std::make_shared<Material>(Color::FromHex("#C9694A")),
                                          std::make_shared<Material>(Color::FromHex("#9CC9B4")),
                                          std::make_shared<Material>(Color::FromHex("#6C7A89"))};
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<MeshFilter>()->sharedMesh = Primitives::Plane(200, 200, 4);
    ground->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(Color::FromHex("#6FA34B")));
    for (int i = 0; i < 499; ++i) {
        GameObject* go = GameObject::Create("Object");
        go->transform()->SetPosition({(i % 25) * 3.0f - 36, 1, (i / 25) * 3.0f - 10});
        go->transform()->SetEulerAngles({0, i * 17.0f, 0});
        go->AddComponent<MeshFilter>()->sharedMesh = meshes[i % 4];
        go->AddComponent<MeshRenderer>()->SetMaterial(paints[(i / 4) % 4]);
    }
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({35, 245, 0});
    sun->AddComponent<Light>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 14, -30});
    cam->transform()->LookAt(Vector3(0, 0, 15));
    cam->AddComponent<Camera>()->farClipPlane = 400;
}

void RenderScene(benchmark::State& state, bool finish) {
    std::string why;
    if (!SharedWindow(why)) {
        state.SkipWithError(("no GL ES 3 context: " + why).c_str());
        return;
    }
    RenderOptions& o = RenderOptions::Get();
    o = RenderOptions{};
    o.shadows = state.range(0) != 0;
    o.multisample = static_cast<int>(state.range(1));
    BuildScene();
    Renderer::RenderFrame();  // first frame uploads meshes and builds shaders
    glFinish();
    for (auto _ : state) {
        Renderer::RenderFrame();
        if (finish) {
            glFinish();
        } else {
            state.PauseTiming();
            glFinish();  // keep the driver's queue from growing between iterations
            state.ResumeTiming();
        }
    }
    const RenderStats& s = RenderStats::LastFrame();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["shadowCasters"] = s.shadowCasters;
    World::Get().Clear();
}

void BM_RenderSubmit(benchmark::State& state) { RenderScene(state, false); }
void BM_RenderFinished(benchmark::State& state) { RenderScene(state, true); }

// Arguments: shadows (0/1), multisample samples.
BENCHMARK(BM_RenderSubmit)->Args({0, 0})->Args({1, 0})->Args({1, 4})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFinished)->Args({0, 0})->Args({1, 0})->Args({1, 4})->Unit(benchmark::kMillisecond);

}  // namespace

DRAVENNA_BENCHMARK_MAIN()
