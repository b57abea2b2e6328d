#pragma once
// What the last frame drew: the counters the debug overlay and the benchmark show.
namespace vorin {

struct RenderStats {
    int drawCalls = 0;      // glDraw* calls, every pass included (shadows, sky, post)
    int triangles = 0;      // triangles submitted by those calls
    int shadowCasters = 0;  // objects drawn into the shadow map
    int shadowCacheRedraws = 0;  // 1 when the cached layer of the sun's shadow was redrawn
    int visibleRenderers = 0;
    int occludedRenderers = 0;  // in a view's frustum but hidden behind occluders, left out
    int cameras = 0;
    int handoffs = 0;       // parts of the opaque pass handed to the rasteriser before its end
    int shadowLayerWaits = 0;   // waits for a shadow layer drawn this frame (at most one a frame)
    float cpuMilliseconds = 0;  // time spent in the render pass on the CPU
    float renderScale = 1;      // scene pixels per window pixel (the automatic scale included)

    // The finished frame's numbers (stable while the next frame is built).
    static const RenderStats& LastFrame();
    // The frame being drawn (the renderer counts into it).
    static RenderStats& Current();
    static void BeginFrame();  // zeroes Current
    static void EndFrame();    // publishes Current as LastFrame
};

}  // namespace vorin
