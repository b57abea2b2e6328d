#pragma once
// The forward renderer, run once per frame on World::Phase::Render (it does nothing without a
// window, so headless runs skip it). Per frame: the sun's shadow map, then every enabled camera
// in depth order (sky, opaque meshes, projector decals, skidmarks, transparent meshes and
// particles far to near), then the resolve / upscale / colour-grading pass into the window.
//
// GL state left for the overlay passes (UI canvases at RenderOverlay): framebuffer 0 bound and
// the full window viewport; depth test, blending, face culling and scissor disabled; depth writes
// on; program 0, vertex array 0, texture unit 0 active with no texture bound.
namespace vorin {

class Renderer {
public:
    // Hooks the pass on Render and screenshots on PostRender of the running world (the engine
    // calls these when it starts and stops).
    static void Install();
    static void Uninstall();
    // Drops every GL object of the renderer (the window calls it before its context goes).
    static void ReleaseGpu();
    // The Render hook.
    static void RenderFrame();
    // Samples actually used for a request of `requested` (0, 2, 4, 8), within what the GPU offers.
    static int EffectiveSamples(int requested);
};

}  // namespace vorin
