#pragma once
// The player's graphics options (the settings menu writes these): shadows, multisampling, render
// scale and the colour-grading pass. Read by the renderer every frame.
#include "vorin/core/Color.h"

namespace vorin {

struct RenderOptions {
    bool shadows = true;
    int shadowResolution = 0;      // texels per side of the sun's shadow map; 0: the quality level's
    float shadowDistance = 0.0f;   // metres from the camera that get shadows; 0: the quality level's
    int multisample = 0;           // 0, 2, 4 or 8 (clamped to what the GPU offers)
    float renderScale = 1.0f;      // 0.25..2 of the window's pixels, upscaled to the window
    // Lower the scale (down to half) while frames run slower than the target frame rate, and
    // raise it back to renderScale when there is room. The game turns it on for real-time play;
    // runs on a fixed frame time keep it off so they repeat exactly.
    bool autoRenderScale = false;
    bool colorGrading = true;
    // A software rasteriser starts shading a view only when the view is handed to its threads;
    // handing on the near part of the opaque pass after about this many triangles lets them
    // shade it while the main thread still sets up the far part (a few more hand-overs cost a
    // little processor time). 0: only when the view is done. bench_RenderMainBench takes it
    // from RENDER_HANDOFF_TRIANGLES.
    int handoffTriangles = 15000;
    // Leave out meshes that occluders (a town's buildings) hide completely. The picture is the
    // same either way; off is for comparing.
    bool occlusionCulling = true;

    // The grading pass (our warm "golden hour" grade, ColorGradingShader.cpp).
    float exposure = 1.0f;
    float contrast = 1.08f;                   // 1: no S-curve; 1.25 and up: the full curve
    float saturation = 1.18f;
    Color lift = {0.0f, 0.012f, 0.03f, 0};    // tint added to the shadows (cool)
    Color gain = {1.05f, 1.0f, 0.9f, 1};      // multiplied into the highlights (warm)
    float vignette = 0.22f;                   // 0..1 darkening at the corners

    static RenderOptions& Get();
};

}  // namespace vorin
